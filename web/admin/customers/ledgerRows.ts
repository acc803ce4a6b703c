import { centsText, countText, isoDay } from "../../format";
import type { OverageBlock } from "../types";

export interface LedgerRow {
  key: string;
  index: number;
  size: string;
  price: string;
  /** "active" blocks are billed; any other status counts as released. */
  active: boolean;
  since: string;
}

export function ledgerRows(blocks: readonly OverageBlock[]): LedgerRow[] {
  return blocks.map((block) => ({
    key: block.id,
    index: block.blockIndex,
    size: `${countText(block.blockSize)} fotos`,
    price: `${centsText(block.priceCentsPerMonth)} $`,
    active: block.status === "active",
    since: isoDay(block.createdAt),
  }));
}
