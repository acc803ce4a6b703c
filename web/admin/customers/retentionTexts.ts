import { countText } from "../../format";
import type { RetentionPreviewEvent, RetentionResult } from "../types";

export function previewSummary(events: readonly RetentionPreviewEvent[]): string {
  const photos = events.reduce((sum, event) => sum + event.photos, 0);
  return `${events.length} evento(s) · ${countText(photos)} foto(s) a purgar`;
}

export const purgeQuestion = (count: number) => `¿Purgar ${count} evento(s)?`;

export function completedText(result: RetentionResult): string {
  return `Retención completada: ${result.purged} evento(s), ${result.photosDeleted} foto(s) eliminadas`;
}

/** The warning for events the run could not purge; none when the answer lists none. */
export function skippedText(result: RetentionResult): string | null {
  const skipped = Array.isArray(result.skipped) ? result.skipped.length : 0;
  return skipped > 0 ? `${skipped} evento(s) no se pudieron purgar y se reintentarán en la próxima ejecución` : null;
}
