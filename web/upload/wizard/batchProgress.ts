import type { ItemStatus } from "../types";
import { wholePercent } from "../../format";

export interface BatchProgress {
  /** Photos converted (uploaded ones included). */
  converted: number;
  /** Photos whose files are all stored. */
  done: number;
  total: number;
  /** Of the batch's work, a conversion and an upload per photo. */
  percent: number;
}

const CONVERTED: ReadonlySet<ItemStatus> = new Set(["converted", "uploading", "done"]);

export function batchProgress(items: ReadonlyArray<{ status: ItemStatus }>): BatchProgress {
  let converted = 0;
  let done = 0;
  for (const { status } of items) {
    if (CONVERTED.has(status)) converted += 1;
    if (status === "done") done += 1;
  }
  const total = items.length;
  return { converted, done, total, percent: total === 0 ? 0 : wholePercent(converted + done, 2 * total) };
}

const MINUTE_MS = 60_000;

/**
 * The time left from the pace of this run's uploads (they follow the conversions, so their pace is
 * the batch's): none before two photos are uploaded.
 */
export function timeLeftText(
  progress: Pick<BatchProgress, "done" | "total">,
  uploadTimes: readonly number[],
): string | null {
  if (uploadTimes.length < 2) return null;
  const pace = (uploadTimes[uploadTimes.length - 1] - uploadTimes[0]) / (uploadTimes.length - 1);
  const leftMs = (progress.total - progress.done) * pace;
  return leftMs < MINUTE_MS ? "Queda menos de 1 min" : `Quedan unos ${Math.ceil(leftMs / MINUTE_MS)} min`;
}
