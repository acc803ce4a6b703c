interface Price {
  basePrice: number;
  /** The back end may send null, or leave it out, for a price without discounts. */
  tiers?: Array<{ minQty: number; discountPct: number }> | null;
}

/** Without any price known, a new rule starts here. */
const STARTING_PRICE = 10;

/**
 * The rule the editor shows before one exists: the price that applies now (or 10 without tiers when unknown), active,
 * with no id yet.
 */
export function newPricingRule<E extends string | null>(eventId: E, effective?: Price | null) {
  return {
    id: "",
    eventId,
    basePrice: effective?.basePrice ?? STARTING_PRICE,
    tiers: (effective?.tiers ?? []).map((tier) => ({ ...tier })),
    isActive: true,
  };
}
