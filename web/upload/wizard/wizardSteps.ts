import { clipText } from "../../format";
import type { ItemStatus, WizardStep } from "../types";

/** Always all six, also when bib detection is off. */
export const STEP_TITLES = ["Carpeta", "Convertir", "Dorsal", "Subir", "Registrar", "Análisis"] as const;

const CURRENT_TITLE: Record<WizardStep, number> = {
  folder: 0,
  convert: 1,
  bib: 2,
  upload: 3,
  register: 4,
  recognition: 5,
  done: 5,
  error: 5,
};

export function currentStepIndex(step: WizardStep): number {
  return CURRENT_TITLE[step];
}

/** Steps in which the host works through the batch: the dialog cannot be closed then. */
export function isClosable(step: WizardStep): boolean {
  return step !== "convert" && step !== "upload" && step !== "register";
}

export const STATUS_LABELS: Record<ItemStatus, string> = {
  pending: "en cola",
  converting: "convirtiendo",
  uploading: "subiendo",
  done: "hecha",
};

export const WORKING_TITLES: Partial<Record<WizardStep, string>> = {
  convert: "Convirtiendo a webp…",
  upload: "Subiendo fotos…",
  register: "Registrando fotos…",
};

export function albumCaption(title: string): string {
  return clipText(title.trim()) || "Fotos del evento";
}
