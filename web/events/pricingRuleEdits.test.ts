import { describe, expect, it } from "vitest";
import { BASE_PRICE_FIELD, DISCOUNT_PCT_FIELD, MIN_QTY_FIELD, nextTier, settleNumber, settleTier } from "./pricingRuleEdits";

describe("a number field once left", () => {
  it.each([
    ["price", BASE_PRICE_FIELD, 12.5, 12.5],
    ["price", BASE_PRICE_FIELD, 12.345, 12.35],
    ["price", BASE_PRICE_FIELD, 1.005, 1.01],
    ["price", BASE_PRICE_FIELD, 0, 0],
    ["price", BASE_PRICE_FIELD, -3, 0],
    ["price", BASE_PRICE_FIELD, 100000, 100000],
    ["price", BASE_PRICE_FIELD, null, 0],
    ["price", BASE_PRICE_FIELD, undefined, 0],
    ["price", BASE_PRICE_FIELD, Number.NaN, 0],
    ["from", MIN_QTY_FIELD, 0, 1],
    ["from", MIN_QTY_FIELD, -5, 1],
    ["from", MIN_QTY_FIELD, 7.6, 8],
    ["from", MIN_QTY_FIELD, null, 1],
    ["discount", DISCOUNT_PCT_FIELD, 150, 100],
    ["discount", DISCOUNT_PCT_FIELD, -1, 0],
    ["discount", DISCOUNT_PCT_FIELD, 12.4, 12],
    ["discount", DISCOUNT_PCT_FIELD, 99.5, 100],
    ["discount", DISCOUNT_PCT_FIELD, null, 0],
  ] as const)("%s %j → %j", (_name, field, typed, settled) => {
    expect(settleNumber(typed, field)).toBe(settled);
  });
});

describe("the tier a press of «Añadir descuento» appends", () => {
  it.each([
    [[], { minQty: 5, discountPct: 10 }],
    [[{ minQty: 5, discountPct: 10 }, { minQty: 20, discountPct: 25 }], { minQty: 25, discountPct: 10 }],
    [[{ minQty: 30, discountPct: 5 }, { minQty: 10, discountPct: 50 }], { minQty: 35, discountPct: 10 }],
    [[{ minQty: 3, discountPct: 5 }, { minQty: 3, discountPct: 8 }], { minQty: 8, discountPct: 10 }],
  ])("after %j: %j", (tiers, added) => {
    expect(nextTier(tiers)).toEqual(added);
  });
});

describe("a tier as saved", () => {
  it.each([
    [{ minQty: 10, discountPct: 15 }, { minQty: 10, discountPct: 15 }],
    [{ minQty: null, discountPct: null }, { minQty: 1, discountPct: 0 }],
    [{ minQty: 0, discountPct: 150 }, { minQty: 1, discountPct: 100 }],
  ])("%j → %j", (draft, tier) => {
    expect(settleTier(draft)).toEqual(tier);
  });
});
