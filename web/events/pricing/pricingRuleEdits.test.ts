import { describe, expect, it } from "vitest";
import {
  BASE_PRICE_FIELD,
  DISCOUNT_PCT_FIELD,
  MIN_QTY_FIELD,
  fieldText,
  nextTier,
  settleNumber,
  settleText,
  settleTier,
  tiersGrow,
} from "./pricingRuleEdits";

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
    [
      [
        { minQty: 5, discountPct: 10 },
        { minQty: 20, discountPct: 25 },
      ],
      { minQty: 25, discountPct: 10 },
    ],
    [
      [
        { minQty: 30, discountPct: 5 },
        { minQty: 10, discountPct: 50 },
      ],
      { minQty: 35, discountPct: 10 },
    ],
    [
      [
        { minQty: 3, discountPct: 5 },
        { minQty: 3, discountPct: 8 },
      ],
      { minQty: 8, discountPct: 10 },
    ],
  ])("after %j: %j", (tiers, added) => {
    expect(nextTier(tiers)).toEqual(added);
  });
});

describe("a typed text once its field is left", () => {
  it.each([
    ["price", BASE_PRICE_FIELD, "12,50", 12.5],
    ["price", BASE_PRICE_FIELD, "12.50", 12.5],
    ["price", BASE_PRICE_FIELD, "0,5", 0.5],
    ["price", BASE_PRICE_FIELD, ",5", 0.5],
    ["price", BASE_PRICE_FIELD, "12,", 12],
    ["price", BASE_PRICE_FIELD, "0", 0],
    ["price", BASE_PRICE_FIELD, "", 0],
    ["price", BASE_PRICE_FIELD, "9999999999999,99", 9999999999999.99],
    ["from", MIN_QTY_FIELD, "0", 1],
    ["from", MIN_QTY_FIELD, "-5", 1],
    ["from", MIN_QTY_FIELD, "7,6", 8],
    ["from", MIN_QTY_FIELD, "", 1],
    ["discount", DISCOUNT_PCT_FIELD, "12,5", 13],
    ["discount", DISCOUNT_PCT_FIELD, "12,4", 12],
    ["discount", DISCOUNT_PCT_FIELD, "150", 100],
    ["discount", DISCOUNT_PCT_FIELD, "-1", 0],
    ["discount", DISCOUNT_PCT_FIELD, "", 0],
  ] as const)("%s %j → %j", (_name, field, typed, settled) => {
    expect(settleText(typed, field)).toBe(settled);
  });

  // Refused, never stood in for by 0 or by another reading of the digits.
  it.each([
    ["price", BASE_PRICE_FIELD, "1.250,00"],
    ["price", BASE_PRICE_FIELD, "1e3"],
    ["price", BASE_PRICE_FIELD, "1e21"],
    ["price", BASE_PRICE_FIELD, "1234567890123456789012"],
    ["price", BASE_PRICE_FIELD, "abc"],
    ["price", BASE_PRICE_FIELD, "-5"],
    ["price", BASE_PRICE_FIELD, "-0,01"],
    ["price", BASE_PRICE_FIELD, "12,345"],
    ["from", MIN_QTY_FIELD, "cinco"],
    ["discount", DISCOUNT_PCT_FIELD, "12,5%"],
  ] as const)("%s %j is refused", (_name, field, typed) => {
    expect(settleText(typed, field)).toBeUndefined();
  });

  it.each([
    [12.5, BASE_PRICE_FIELD, "12.50"],
    [1.005, BASE_PRICE_FIELD, "1.01"],
    [9999999999999.99, BASE_PRICE_FIELD, "9999999999999.99"],
    [13, DISCOUNT_PCT_FIELD, "13"],
  ] as const)("%j shows as %j", (value, field, text) => {
    expect(fieldText(value, field)).toBe(text);
  });
});

describe("a tier as saved", () => {
  it.each([
    [
      { minQty: "10", discountPct: "15" },
      { minQty: 10, discountPct: 15 },
    ],
    [
      { minQty: "", discountPct: "" },
      { minQty: 1, discountPct: 0 },
    ],
    [
      { minQty: "0", discountPct: "150" },
      { minQty: 1, discountPct: 100 },
    ],
    [
      { minQty: "10", discountPct: "12,5" },
      { minQty: 10, discountPct: 13 },
    ],
    [{ minQty: "1.000,5", discountPct: "15" }, undefined],
    [{ minQty: "10", discountPct: "abc" }, undefined],
  ])("%j → %j", (draft, tier) => {
    expect(settleTier(draft)).toEqual(tier);
  });
});

describe("whether the discounts grow with the number of photos", () => {
  const tier = (minQty: number, discountPct: number) => ({ minQty, discountPct });
  it.each([
    ["no tiers", [], true],
    ["one tier", [tier(5, 10)], true],
    ["growing", [tier(5, 10), tier(20, 25), tier(50, 40)], true],
    ["growing, listed in another order", [tier(50, 40), tier(5, 10), tier(20, 25)], true],
    ["a larger minimum with the same discount", [tier(5, 10), tier(10, 10)], true],
    ["two tiers from the same number", [tier(5, 10), tier(5, 20)], false],
    ["the same tier twice", [tier(5, 10), tier(5, 10)], false],
    ["a larger minimum with a smaller discount", [tier(5, 20), tier(10, 15)], false],
    ["the same, listed in another order", [tier(10, 15), tier(5, 20)], false],
    ["a fall after a rise", [tier(5, 10), tier(10, 30), tier(20, 25)], false],
  ])("%s: %j → %j", (_case, tiers, grows) => {
    expect(tiersGrow(tiers)).toBe(grows);
  });
});
