import { readNumberText } from "./numberText";

/** What a number field of the pricing editor admits, and what an emptied field stands for. */
export interface NumberField {
  min: number;
  max?: number;
  decimals: number;
  whenEmpty: number;
  /** A value below the minimum is refused instead of being raised to it. */
  refuseBelowMin?: boolean;
}

// A negative price is a typing slip, never a price of 0: it is refused, not raised.
export const BASE_PRICE_FIELD: NumberField = { min: 0, decimals: 2, whenEmpty: 0, refuseBelowMin: true };
export const MIN_QTY_FIELD: NumberField = { min: 1, decimals: 0, whenEmpty: 1 };
export const DISCOUNT_PCT_FIELD: NumberField = { min: 0, max: 100, decimals: 0, whenEmpty: 0 };

/** The step of the price field's arrow keys; the tier fields step by one. */
export const BASE_PRICE_STEP = 0.5;

const TIER_STEP = 5;
const NEW_TIER_DISCOUNT = 10;

export const TIERS_MUST_GROW = "Los descuentos deben crecer con la cantidad de fotos.";

export interface Tier {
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

/** The value a field's text stands for once the field is left, or undefined when the field refuses the text. */
export function settleText(text: string, field: NumberField): number | undefined {
  const reading = readNumberText(text);
  if (reading.kind === "refused") return undefined;
  if (reading.kind === "empty") return field.whenEmpty;
  if (field.refuseBelowMin && reading.value < field.min) return undefined;
  return settleNumber(reading.value, field);
}

/** How a field shows a value: 12.5 in the price field reads "12.50". */
export function fieldText(value: number, field: NumberField): string {
  return settleNumber(value, field).toFixed(field.decimals);
}

/** The tier "Añadir descuento" appends: five photos beyond the largest threshold, at 10 %. */
export function nextTier(tiers: readonly Tier[]): Tier {
  const largest = tiers.reduce((max, tier) => Math.max(max, tier.minQty), 0);
  return { minQty: largest + TIER_STEP, discountPct: NEW_TIER_DISCOUNT };
}

/** A tier while its fields are being edited: the texts in its two fields. */
export interface DraftTier {
  minQty: string;
  discountPct: string;
}

/** A tier as saved, or undefined while one of its fields holds a refused text. */
export function settleTier(tier: DraftTier): Tier | undefined {
  const minQty = settleText(tier.minQty, MIN_QTY_FIELD);
  const discountPct = settleText(tier.discountPct, DISCOUNT_PCT_FIELD);
  return minQty === undefined || discountPct === undefined ? undefined : { minQty, discountPct };
}

/**
 * Whether the discounts grow with the number of photos: no two tiers from the same number, and none that starts later
 * with a smaller discount. The order in which they are listed does not matter.
 */
export function tiersGrow(tiers: readonly Tier[]): boolean {
  const byStart = [...tiers].sort((a, b) => a.minQty - b.minQty);
  return byStart.every(
    (tier, i) => i === 0 || (tier.minQty > byStart[i - 1].minQty && tier.discountPct >= byStart[i - 1].discountPct),
  );
}
