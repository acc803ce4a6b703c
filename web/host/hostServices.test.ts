import { describe, expect, it, vi } from "vitest";
import { askOkCancel, findUpdate, pickFolder } from "./hostServices";
import { json, stubFetch } from "../testing/fetchStub";

describe("pickFolder", () => {
  it.each<[unknown, string | null]>([
    ["/home/ana/fotos", "/home/ana/fotos"],
    [null, null],
    [["/a", "/b"], null],
    [{ path: "/a" }, null],
  ])("answer %j gives %j", async (answer, picked) => {
    const seen = stubFetch(() => json(200, answer));
    await expect(pickFolder()).resolves.toBe(picked);
    expect(seen[0].url).toBe("ipc://localhost/plugin%3Adialog%7Copen");
    expect(JSON.parse(String(seen[0].body))).toEqual({ options: { directory: true, multiple: false } });
  });
});

describe("askOkCancel", () => {
  it.each<[unknown, boolean]>([
    ["Descargar e instalar", true],
    ["Después", false],
    [null, false],
    [true, false],
  ])("answer %j is OK: %s", async (answer, ok) => {
    stubFetch(() => json(200, answer));
    await expect(
      askOkCancel("¿Continuar?", "Actualización disponible", "Descargar e instalar", "Después"),
    ).resolves.toBe(ok);
  });
});

describe("findUpdate", () => {
  const update = { rid: 3, version: "1.2.0", currentVersion: "0.1.1", date: null, body: null, rawJson: {} };

  it.each<[unknown, unknown]>([
    [null, null],
    [update, update],
    [
      { rid: 3, version: "1.2.0" },
      { rid: 3, version: "1.2.0" },
    ],
  ])("answer %j gives %j", async (answer, found) => {
    stubFetch(() => json(200, answer));
    await expect(findUpdate()).resolves.toEqual(found);
  });

  it.each([[{ ...update, version: 12 }], [{ version: "1.2.0" }], ["1.2.0"], [[update]]])(
    "an update answered as %j rejects with the text of an unexpected answer",
    async (answer) => {
      vi.spyOn(console, "warn").mockImplementation(() => undefined);
      stubFetch(() => json(200, answer));
      await expect(findUpdate()).rejects.toBe("Respuesta inesperada del servidor");
    },
  );
});
