import { describe, expect, it } from "vitest";
import { newPricingRule } from "./newPricingRule";

describe("the rule the editor starts from before one exists", () => {
  it.each([
    ["no price known", undefined, 10, []],
    ["a null price", null, 10, []],
    [
      "a price with tiers",
      { basePrice: 12.5, tiers: [{ minQty: 5, discountPct: 10 }] },
      12.5,
      [{ minQty: 5, discountPct: 10 }],
    ],
    ["a price whose tiers are null", { basePrice: 12.5, tiers: null }, 12.5, []],
    ["a price without tiers", { basePrice: 12.5 }, 12.5, []],
  ])("%s", (_case, effective, basePrice, tiers) => {
    expect(newPricingRule("", effective)).toEqual({ id: "", eventId: "", basePrice, tiers, isActive: true });
  });
});
