import { describe, expect, it, vi } from "vitest";
import type { PlateTemplates } from "./plateExtraction";
import { markPlate, plateNumberInput, type MarkingInput, type MarkingOutcome } from "./plateMarking";

type FakeImage = NonNullable<MarkingInput["image"]>;

const loaded = { complete: true, decode: () => Promise.resolve() } as unknown as FakeImage;
const undecodable = {
  complete: false,
  decode: () => Promise.reject(new Error("EncodingError")),
} as unknown as FakeImage;

const ready: MarkingInput = {
  image: loaded,
  hasPhotoUrl: true,
  box: { x: 10, y: 10, w: 20, h: 10 },
  numero: "123",
  expectedDigits: 3,
  plateCount: 0,
  filename: "IMG_1.JPG",
};
const cut: PlateTemplates = { box: { x: 20, y: 20, w: 40, h: 20 }, plantillas: { "1": [], "2": [], "3": [] } };

describe("plate number field", () => {
  it.each([
    ["12a3", 3, "123"],
    ["1 2-3 4", 3, "123"],
    ["98765", 4, "9876"],
    ["٣٤", 3, ""],
  ])("%j with %s digits keeps %j", (typed, digits, kept) => {
    expect(plateNumberInput(typed, digits)).toBe(kept);
  });
});

describe("marking a plate", () => {
  const warning = (text: string): MarkingOutcome => ({ kind: "warning", text });

  it.each<[string, Partial<MarkingInput>, MarkingOutcome]>([
    [
      "before the photo is read",
      { image: null, hasPhotoUrl: false, box: null, numero: "" },
      warning("Espera a que cargue la foto"),
    ],
    ["while the photo element is not in the page yet", { image: null, box: null }, { kind: "ignored" }],
    [
      "without a box, before the number is checked",
      { box: null, numero: "1" },
      warning("Arrastra un recuadro sobre la fila de números de la placa"),
    ],
    [
      "with a box under 20 wide",
      { box: { x: 0, y: 0, w: 19.5, h: 30 } },
      warning("Arrastra un recuadro sobre la fila de números de la placa"),
    ],
    [
      "with a box under 10 high",
      { box: { x: 0, y: 0, w: 80, h: 9 } },
      warning("Arrastra un recuadro sobre la fila de números de la placa"),
    ],
    [
      "with a number of another length, before decoding",
      { numero: "1234", image: undecodable },
      warning("El número de la placa debe tener 3 dígito(s)"),
    ],
    [
      "when the photo cannot be decoded, before the plate count",
      { image: undecodable, plateCount: 4 },
      { kind: "error", text: "No se pudo leer la foto" },
    ],
    ["with 4 plates already", { plateCount: 4 }, warning("Máximo 4 placas de referencia")],
  ])("refuses %s", async (_name, change, outcome) => {
    const extract = vi.fn(() => cut);
    expect(await markPlate({ ...ready, ...change }, extract)).toEqual(outcome);
    expect(extract).not.toHaveBeenCalled();
  });

  it("passes the extraction's refusal on as a warning", async () => {
    const extract = vi.fn((): PlateTemplates => {
      throw new Error("El recuadro se sale de la foto");
    });
    expect(await markPlate(ready, extract)).toEqual(warning("El recuadro se sale de la foto"));
  });

  it("adds the plate under the selected photo's local name with the box in the photo's pixels", async () => {
    const extract = vi.fn(() => cut);
    expect(await markPlate({ ...ready, plateCount: 3 }, extract)).toEqual({
      kind: "added",
      plate: { filename: "IMG_1.JPG", numero: "123", box: cut.box, plantillas: cut.plantillas },
    });
    expect(extract).toHaveBeenCalledWith(loaded, ready.box, "123");
  });
});
