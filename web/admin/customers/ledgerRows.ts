import { centsText } from "../../shell/centsText";
import { countText } from "../countText";
import { isoDay } from "../isoDay";

export interface OverageBlockFields {
  id: string;
  blockIndex: number;
  blockSize: number;
  priceCentsPerMonth: number;
  status: string;
  createdAt: string;
}

export interface LedgerRow {
  key: string;
  index: number;
  size: string;
  price: string;
  /** "active" blocks are billed; any other status counts as released. */
  active: boolean;
  since: string;
}

export function ledgerRows(blocks: readonly OverageBlockFields[]): LedgerRow[] {
  return blocks.map((block) => ({
    key: block.id,
    index: block.blockIndex,
    size: `${countText(block.blockSize)} fotos`,
    price: `${centsText(block.priceCentsPerMonth)} $`,
    active: block.status === "active",
    since: isoDay(block.createdAt),
  }));
}
