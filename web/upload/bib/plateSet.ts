import type { DorsalConfig, DorsalReference } from "../../api";
import type { TemplatesByDigit } from "./plateExtraction";

/** A marked plate, or one of the stored configuration (which has no cells of its own). */
export interface ReferencePlate extends DorsalReference {
  plantillas: TemplatesByDigit;
}

export interface PlateSet {
  expectedDigits: number;
  /** The stored plates first, then the marked ones in marking order. */
  plates: ReferencePlate[];
  /** Cells of the stored configuration; not tied to any plate, never removed. */
  storedTemplates: TemplatesByDigit;
}

export const DEFAULT_EXPECTED_DIGITS = 3;
export const MAX_PLATES = 4;

export function emptyPlateSet(): PlateSet {
  return { expectedDigits: DEFAULT_EXPECTED_DIGITS, plates: [], storedTemplates: {} };
}

/** A stored configuration as the back end may answer it: any key may be absent. */
export type StoredBibConfig = Partial<DorsalConfig>;

export function loadedPlateSet(config: StoredBibConfig | null | undefined): PlateSet {
  return {
    expectedDigits: config?.expected_digits ?? DEFAULT_EXPECTED_DIGITS,
    plates: (config?.referencias ?? []).map(({ filename, numero, box }) => ({ filename, numero, box, plantillas: {} })),
    storedTemplates: { ...config?.plantillas } as TemplatesByDigit,
  };
}

/**
 * The stored configuration arriving while the photographer may already have worked on the
 * set: plates already marked stay after the stored ones, and a digit count the photographer
 * chose (by setting it or by marking at it) wins; stored plates of another length then go,
 * and how many went is told. The set never grows past MAX_PLATES: the marked plates carry the
 * only copy of their cells, so stored plates give way (their cells stay in the stored templates).
 */
export function withStoredConfig(
  current: PlateSet,
  config: StoredBibConfig | null | undefined,
  digitsChosen: boolean,
): { set: PlateSet; removed: number } {
  const stored = loadedPlateSet(config);
  const chosen = digitsChosen || current.plates.length > 0;
  const expectedDigits = chosen ? current.expectedDigits : stored.expectedDigits;
  const fitting = stored.plates.filter((plate) => plate.numero.length === expectedDigits);
  const room = Math.max(0, MAX_PLATES - current.plates.length);
  return {
    set: {
      expectedDigits,
      plates: [...fitting.slice(0, room), ...current.plates],
      storedTemplates: stored.storedTemplates,
    },
    removed: stored.plates.length - fitting.length,
  };
}

export function withPlate(set: PlateSet, plate: ReferencePlate): PlateSet {
  return { ...set, plates: [...set.plates, plate] };
}

export function withoutPlate(set: PlateSet, index: number): PlateSet {
  return { ...set, plates: set.plates.filter((_, i) => i !== index) };
}

/** Sets the digit count; plates of another length go, and how many went is told. */
export function withExpectedDigits(set: PlateSet, expectedDigits: number): { set: PlateSet; removed: number } {
  const plates = set.plates.filter((plate) => plate.numero.length === expectedDigits);
  return { set: { ...set, expectedDigits, plates }, removed: set.plates.length - plates.length };
}

/** For every digit: the stored cells first, then each plate's own, plate by plate. */
export function mergedTemplates(set: PlateSet): TemplatesByDigit {
  const merged: TemplatesByDigit = {};
  const add = (templates: TemplatesByDigit) => {
    for (const [digit, cells] of Object.entries(templates)) merged[digit] = [...(merged[digit] ?? []), ...cells];
  };
  add(set.storedTemplates);
  for (const plate of set.plates) add(plate.plantillas);
  return merged;
}

/** Digits with templates, sorted; a digit counts even when its list is empty. */
export function coveredDigits(set: PlateSet): string[] {
  return Object.keys(mergedTemplates(set)).sort();
}

/** What "Continuar" saves: the plates' own cells travel only inside the merged templates. */
export function bibConfigOf(set: PlateSet): Required<DorsalConfig> {
  return {
    expected_digits: set.expectedDigits,
    plantillas: mergedTemplates(set),
    referencias: set.plates.map(({ filename, numero, box }) => ({ filename, numero, box })),
  };
}
