// What the event page says about bib numbers and their recognition jobs.

import type { BibConfig } from "../types";

/** The back end's refusal to publish while recognition jobs are unfinished carries this phrase in its `error`. */
const RECOGNITION_PENDING_PHRASE = "OCR jobs are still pending";

export function isRecognitionPendingRefusal(text: string): boolean {
  return text.includes(RECOGNITION_PENDING_PHRASE);
}

/** "Longitud: 3 dígito(s) · 2 placa(s): 123, 456", or "… · sin placas de referencia". */
export function bibConfigLine(config: BibConfig): string {
  const { plates } = config;
  const length = `Longitud: ${config.bibLength} dígito(s)`;
  if (plates.length === 0) return `${length} · sin placas de referencia`;
  return `${length} · ${plates.length} placa(s): ${plates.join(", ")}`;
}

export function discardedText(discarded: number): string {
  return `Se descartaron ${discarded} trabajo(s) de OCR. Ya puedes publicar el evento.`;
}

export function requeuedText(result: { pending: number; recovered: number }): string {
  const recovered = result.recovered > 0 ? ` (${result.recovered} recuperadas)` : "";
  return `Cola reactivada: ${result.pending} foto(s) en cola${recovered}. El análisis arranca en unos segundos.`;
}
