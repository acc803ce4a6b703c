import type { ItemStatus } from "../types";
import { wholePercent } from "../../format";

export interface BatchProgress {
  done: number;
  total: number;
  percent: number;
}

export function batchProgress(items: Array<{ status: ItemStatus }>): BatchProgress {
  const done = items.filter((item) => item.status === "done").length;
  const total = items.length;
  return { done, total, percent: wholePercent(done, Math.max(total, 1)) };
}
