import { describe, expect, it } from "vitest";
import type { DigitCell } from "../../api";
import {
  coveredDigits,
  bibConfigOf,
  emptyPlateSet,
  loadedPlateSet,
  withExpectedDigits,
  withPlate,
  withStoredConfig,
  withoutPlate,
  type ReferencePlate,
  type StoredBibConfig as DorsalConfig,
} from "./plateSet";

const cell = (level: number): DigitCell => Array.from({ length: 32 }, () => new Array<number>(6).fill(level));
const box = { x: 1, y: 2, w: 30, h: 12 };

const stored: DorsalConfig = {
  expected_digits: 3,
  plantillas: { "4": [cell(4)], "7": [] },
  referencias: [{ filename: "IMG_0001.JPG", numero: "447", box }],
};

const marked = (numero: string, cells: Record<string, DigitCell[]>): ReferencePlate => ({
  filename: `${numero}.jpg`,
  numero,
  box,
  plantillas: cells,
});

describe("loading the stored configuration", () => {
  it.each<[string, DorsalConfig | null, ReturnType<typeof loadedPlateSet>]>([
    ["none stored", null, emptyPlateSet()],
    ["without any key", {}, emptyPlateSet()],
    [
      "a full configuration",
      stored,
      {
        expectedDigits: 3,
        plates: [{ filename: "IMG_0001.JPG", numero: "447", box, plantillas: {} }],
        storedTemplates: { "4": [cell(4)], "7": [] },
      },
    ],
    ["four digits, nothing else", { expected_digits: 4 }, { ...emptyPlateSet(), expectedDigits: 4 }],
  ])("%s", (_name, config, set) => {
    expect(loadedPlateSet(config)).toEqual(set);
  });
});

describe("the plate set", () => {
  const base = withPlate(loadedPlateSet(stored), marked("123", { "1": [cell(1)], "2": [cell(2)], "3": [cell(3)] }));

  it("merges the stored cells first, then each plate's own in list order", () => {
    const set = withPlate(base, marked("141", { "1": [cell(11), cell(12)], "4": [cell(14)] }));
    expect(bibConfigOf(set)).toEqual({
      expected_digits: 3,
      plantillas: {
        "1": [cell(1), cell(11), cell(12)],
        "2": [cell(2)],
        "3": [cell(3)],
        "4": [cell(4), cell(14)],
        "7": [],
      },
      referencias: [
        { filename: "IMG_0001.JPG", numero: "447", box },
        { filename: "123.jpg", numero: "123", box },
        { filename: "141.jpg", numero: "141", box },
      ],
    });
    expect(coveredDigits(set)).toEqual(["1", "2", "3", "4", "7"]);
  });

  it("removing a stored plate keeps the stored templates and their digits covered", () => {
    const set = withoutPlate(base, 0);
    expect(bibConfigOf(set).referencias.map((r) => r.numero)).toEqual(["123"]);
    expect(bibConfigOf(set).plantillas["4"]).toEqual([cell(4)]);
    expect(coveredDigits(set)).toEqual(["1", "2", "3", "4", "7"]);
  });

  it.each<[string, number, string[], number, string[]]>([
    ["to the plates' length: nothing goes", 3, ["447", "123"], 0, ["1", "2", "3", "4", "7"]],
    ["to a length no plate has: every plate goes, stored digits stay covered", 4, [], 2, ["4", "7"]],
  ])("setting the digit count %s", (_name, digits, numbers, removed, covered) => {
    const result = withExpectedDigits(base, digits);
    expect(result.removed).toBe(removed);
    expect(result.set.expectedDigits).toBe(digits);
    expect(result.set.plates.map((p) => p.numero)).toEqual(numbers);
    expect(coveredDigits(result.set)).toEqual(covered);
  });
});

describe("a stored configuration that answers late", () => {
  const four: DorsalConfig = {
    ...stored,
    expected_digits: 4,
    referencias: [{ filename: "a.jpg", numero: "4471", box }],
  };

  it.each<[string, ReturnType<typeof emptyPlateSet>, boolean, number, string[], number]>([
    ["before any work: as loaded", emptyPlateSet(), false, 4, ["4471"], 0],
    ["after a chosen digit count: that count, stored plates of another length go", emptyPlateSet(), true, 3, [], 1],
    [
      "after marking: the marked plates stay after the stored ones",
      withPlate(emptyPlateSet(), marked("555", {})),
      false,
      3,
      ["555"],
      1,
    ],
  ])("%s", (_name, current, digitsChosen, digits, numbers, removed) => {
    const result = withStoredConfig(current, four, digitsChosen);
    expect(result.set.expectedDigits).toBe(digits);
    expect(result.set.plates.map((p) => p.numero)).toEqual(numbers);
    expect(result.set.storedTemplates).toEqual(four.plantillas);
    expect(result.removed).toBe(removed);
  });

  it("keeps marked plates behind stored ones of the same length", () => {
    const { set, removed } = withStoredConfig(
      withPlate(emptyPlateSet(), marked("555", { "5": [cell(5)] })),
      stored,
      false,
    );
    expect(set.plates.map((p) => p.numero)).toEqual(["447", "555"]);
    expect(removed).toBe(0);
  });

  const storedPlates = (...numbers: string[]): DorsalConfig => ({
    expected_digits: 3,
    plantillas: { "1": [cell(1)] },
    referencias: numbers.map((numero) => ({ filename: `${numero}.jpg`, numero, box })),
  });

  it.each<[string, string[], string[], string[], number]>([
    [
      "two marked and four stored: the first two stored make room",
      ["121", "212"],
      ["111", "222", "333", "444"],
      ["111", "222", "121", "212"],
      0,
    ],
    ["four marked: no stored plate fits", ["121", "212", "121", "212"], ["111"], ["121", "212", "121", "212"], 0],
    [
      "stored of another length go first, then the room is filled",
      ["121"],
      ["11", "222", "333", "4444", "555"],
      ["222", "333", "555", "121"],
      2,
    ],
  ])("never holds more than 4 plates: %s", (_name, markedNumbers, storedNumbers, plates, removed) => {
    const current = markedNumbers.reduce((set, numero) => withPlate(set, marked(numero, {})), emptyPlateSet());
    const result = withStoredConfig(current, storedPlates(...storedNumbers), false);
    expect(result.set.plates.map((p) => p.numero)).toEqual(plates);
    expect(result.removed).toBe(removed);
    // The stored cells stay whatever plate gave way.
    expect(result.set.storedTemplates).toEqual({ "1": [cell(1)] });
  });
});
