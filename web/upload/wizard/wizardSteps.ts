import type { ItemStatus, WizardStep } from "../types";

/** Always all six, also when bib detection is off. */
export const STEP_TITLES = ["Carpeta", "Convertir", "Dorsal", "Subir", "Registrar", "Análisis"] as const;

const CURRENT_TITLE: Record<WizardStep, number> = {
  carpeta: 0,
  convertir: 1,
  dorsal: 2,
  subir: 3,
  registrar: 4,
  analisis: 5,
  listo: 5,
  error: 5,
};

export function currentStepIndex(step: WizardStep): number {
  return CURRENT_TITLE[step];
}

/** Steps in which the host works through the batch: the dialog cannot be closed then. */
export function isClosable(step: WizardStep): boolean {
  return step !== "convertir" && step !== "subir" && step !== "registrar";
}

export const STATUS_LABELS: Record<ItemStatus, string> = {
  pending: "en cola",
  converting: "convirtiendo",
  uploading: "subiendo",
  done: "hecha",
};

export const WORKING_TITLES: Partial<Record<WizardStep, string>> = {
  convertir: "Convirtiendo a webp…",
  subir: "Subiendo fotos…",
  registrar: "Registrando fotos…",
};

export function albumCaption(title: string): string {
  return title.trim() || "Fotos del evento";
}
