import type { RecognitionStatus } from "../types";
import { wholePercent } from "../../format";

export interface RecognitionSummary {
  withBib: number;
  withoutBib: number;
  failed: number;
}

export function recognitionPercent(status: RecognitionStatus | null): number {
  if (!status || !status.total) return 0;
  return wholePercent(status.done + status.failed, status.total);
}

export function recognitionCountText(status: RecognitionStatus | null): string {
  if (!status) return "Esperando al contenedor de análisis…";
  let text = `${status.done + status.failed} de ${status.total} fotos analizadas`;
  if (status.processing + status.pending > 0) text += ` · ${status.processing} en curso, ${status.pending} en cola`;
  if (status.failed > 0) text += ` · ${status.failed} fallidas`;
  return text;
}

export function recognitionSummary(status: RecognitionStatus): RecognitionSummary {
  const photos = status.photos ?? [];
  // A photo answered without its list counts as one without numbers.
  const withNumbers = (photo: { bibNumbers?: unknown[] }) => (photo.bibNumbers?.length ?? 0) > 0;
  return {
    withBib: photos.filter(withNumbers).length,
    withoutBib: photos.filter((photo) => photo.status !== "failed" && !withNumbers(photo)).length,
    failed: photos.filter((photo) => photo.status === "failed").length,
  };
}

export function summaryText(summary: RecognitionSummary): string {
  return `Dorsales: ${summary.withBib} fotos con número · ${summary.withoutBib} sin número · ${summary.failed} fallidas.`;
}
