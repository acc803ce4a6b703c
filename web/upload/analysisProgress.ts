import type { OcrStatus } from "./types";
import { wholePercent } from "./wholePercent";

export interface OcrSummary {
  conDorsal: number;
  sinDorsal: number;
  fallidos: number;
}

export function analysisPercent(status: OcrStatus | null): number {
  if (!status || !status.total) return 0;
  return wholePercent(status.done + status.failed, status.total);
}

export function analysisCountText(status: OcrStatus | null): string {
  if (!status) return "Esperando al contenedor de análisis…";
  let text = `${status.done + status.failed} de ${status.total} fotos analizadas`;
  if (status.processing + status.pending > 0) text += ` · ${status.processing} en curso, ${status.pending} en cola`;
  if (status.failed > 0) text += ` · ${status.failed} fallidas`;
  return text;
}

export function ocrSummary(status: OcrStatus): OcrSummary {
  const photos = status.photos ?? [];
  // A photo answered without its list counts as one without numbers.
  const withNumbers = (photo: { dorsalNumbers?: unknown[] }) => (photo.dorsalNumbers?.length ?? 0) > 0;
  return {
    conDorsal: photos.filter(withNumbers).length,
    sinDorsal: photos.filter((photo) => photo.ocrStatus !== "failed" && !withNumbers(photo)).length,
    fallidos: photos.filter((photo) => photo.ocrStatus === "failed").length,
  };
}

export function summaryText(summary: OcrSummary): string {
  return `Dorsales: ${summary.conDorsal} fotos con número · ${summary.sinDorsal} sin número · ${summary.fallidos} fallidas.`;
}
