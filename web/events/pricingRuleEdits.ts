/** What a number field of the pricing editor admits, and what an emptied field stands for. */
export interface NumberField {
  min: number;
  max?: number;
  decimals: number;
  whenEmpty: number;
}

export const BASE_PRICE_FIELD: NumberField = { min: 0, decimals: 2, whenEmpty: 0 };
export const MIN_QTY_FIELD: NumberField = { min: 1, decimals: 0, whenEmpty: 1 };
export const DISCOUNT_PCT_FIELD: NumberField = { min: 0, max: 100, decimals: 0, whenEmpty: 0 };

const TIER_STEP = 5;
const NEW_TIER_DISCOUNT = 10;

interface Tier {
  minQty: number;
  discountPct: number;
}

/** Decimal rounding through the exponent form, so 12.345 rounds to 12.35 and not to 12.34 as 1234.4999… would. */
function roundTo(value: number, decimals: number): number {
  return Number(`${Math.round(Number(`${value}e${decimals}`))}e-${decimals}`);
}

/** A field's value once the field is left: brought into bounds and rounded; an emptied field takes its fallback. */
export function settleNumber(value: number | null | undefined, field: NumberField): number {
  if (value === null || value === undefined || !Number.isFinite(value)) return field.whenEmpty;
  const bounded = Math.min(field.max ?? Infinity, Math.max(field.min, value));
  return roundTo(bounded, field.decimals);
}

/** The tier "Añadir descuento" appends: five photos beyond the largest threshold, at 10 %. */
export function nextTier(tiers: readonly Tier[]): Tier {
  const largest = tiers.reduce((max, tier) => Math.max(max, tier.minQty), 0);
  return { minQty: largest + TIER_STEP, discountPct: NEW_TIER_DISCOUNT };
}

/** A tier while its fields are being edited: an emptied field holds null until it is left. */
export interface DraftTier {
  minQty: number | null;
  discountPct: number | null;
}

export function settleTier(tier: DraftTier): Tier {
  return { minQty: settleNumber(tier.minQty, MIN_QTY_FIELD), discountPct: settleNumber(tier.discountPct, DISCOUNT_PCT_FIELD) };
}
