import { clipText } from "../../format";
import type { ItemStatus, WizardStep } from "../types";
import type { FailedStage } from "./batchRunner";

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

const FAILED_TITLE: Record<FailedStage, number> = { prepare: 0, convert: 1, upload: 3, register: 4 };

/** The steps bar: a failed batch marks the step that failed, never ticks it. */
export function stepsBar(
  step: WizardStep,
  failed: FailedStage | null,
): { current: number; status: "process" | "error" } {
  if (step === "error" && failed !== null) return { current: FAILED_TITLE[failed], status: "error" };
  return { current: currentStepIndex(step), status: "process" };
}

/** Steps in which the host works through the batch: the dialog cannot be closed then. */
export function isClosable(step: WizardStep): boolean {
  return step !== "convert" && step !== "upload" && step !== "register";
}

export const STATUS_LABELS: Record<ItemStatus, string> = {
  pending: "en cola",
  converting: "convirtiendo",
  converted: "preparada",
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
