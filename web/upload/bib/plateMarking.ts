import type { PlateBox } from "../../api";
import { extractPlateTemplates, type PlateImage } from "./plateExtraction";
import { MAX_PLATES, type ReferencePlate } from "./plateSet";

export const MIN_DRAWN_WIDTH = 20;
export const MIN_DRAWN_HEIGHT = 10;

export interface MarkingInput {
  /** The element showing the selected photo, once it is in the page. */
  image: (PlateImage & { decode(): Promise<void>; complete: boolean }) | null;
  hasPhotoUrl: boolean;
  box: PlateBox | null;
  numero: string;
  expectedDigits: number;
  plateCount: number;
  filename: string;
}

export type MarkingOutcome =
  | { kind: "added"; plate: ReferencePlate }
  | { kind: "warning"; text: string }
  | { kind: "error"; text: string }
  | { kind: "ignored" };

/** The toast when plates go because their number has another length than the bib length. */
export function removedPlatesText(removed: number, expectedDigits: number): string {
  return `Se quitaron ${removed} placa(s): su número no tiene ${expectedDigits} dígito(s)`;
}

/** Only digits, at most the bib length. */
export function plateNumberInput(text: string, expectedDigits: number): string {
  return text.replace(/[^0-9]/g, "").slice(0, expectedDigits);
}

/** "Marcar como referencia": the checks in their order, then the cut. */
export async function markPlate(input: MarkingInput, extract = extractPlateTemplates): Promise<MarkingOutcome> {
  const { image, box, numero, expectedDigits } = input;
  if (!image) return input.hasPhotoUrl ? { kind: "ignored" } : { kind: "warning", text: "Espera a que cargue la foto" };
  if (!box || box.w < MIN_DRAWN_WIDTH || box.h < MIN_DRAWN_HEIGHT) {
    return { kind: "warning", text: "Arrastra un recuadro sobre la fila de números de la placa" };
  }
  if (numero.length !== expectedDigits) {
    return { kind: "warning", text: `El número de la placa debe tener ${expectedDigits} dígito(s)` };
  }
  if (!image.complete) {
    try {
      await image.decode();
    } catch {
      return { kind: "error", text: "No se pudo leer la foto" };
    }
  }
  if (input.plateCount >= MAX_PLATES) return { kind: "warning", text: "Máximo 4 placas de referencia" };
  try {
    const { box: photoBox, plantillas } = extract(image, box, numero);
    return { kind: "added", plate: { filename: input.filename, numero, box: photoBox, plantillas } };
  } catch (error) {
    return { kind: "warning", text: error instanceof Error ? error.message : String(error) };
  }
}
