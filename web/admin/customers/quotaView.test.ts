import { describe, expect, it } from "vitest";
import { countText } from "../../format";
import type { UserQuota } from "../types";
import { quotaPercent, quotaView } from "./quotaView";

describe("quota bar", () => {
  it.each<[number, number | null, number]>([
    [2500, 5000, 50],
    [1, 200, 1], // 0.5 % rounds half up
    [1, 300, 0],
    [29, 200, 15], // 14.5, just under it as a float
    [5000, 5000, 100],
    [5320, 5000, 100], // capped
    [0, 5000, 0],
    [10, null, 100],
    [0, null, 0],
    [10, 0, 100],
    [0, 0, 0],
  ])("%i of %s is %i %%", (current, planMax, percent) => {
    expect(quotaPercent(current, planMax)).toBe(percent);
  });

  it("is the nearest whole percent, an exact half upward, for every pair up to 1000", () => {
    // p is right when planMax × (2p − 1) ≤ 200 current < planMax × (2p + 1).
    const wrong: string[] = [];
    for (let planMax = 1; planMax <= 1000; planMax += 1) {
      for (let current = 0; current <= planMax; current += 1) {
        const p = quotaPercent(current, planMax);
        if (!(planMax * (2 * p - 1) <= 200 * current && 200 * current < planMax * (2 * p + 1)))
          wrong.push(`${current}/${planMax} → ${p}`);
      }
    }
    expect(wrong).toEqual([]);
  });
});

describe("quota card", () => {
  const within: UserQuota = {
    current: 325,
    planMax: 20000,
    exceededBy: 0,
    overageBlocks: 0,
    overageMonthlyCostCents: 0,
    monthlyCurrent: 12,
    monthlyLimit: null,
  };

  it("within the plan: no warning, the month's count alone without a monthly limit", () => {
    expect(quotaView(within)).toEqual({
      current: "325",
      ofPlan: ` de ${countText(20000)} fotos`,
      percent: 2,
      exceeded: false,
      warning: null,
      month: "Este mes: 12",
    });
  });

  it("over the plan: the warning line with blocks and monthly cost, and the monthly limit", () => {
    const view = quotaView({
      current: 5320,
      planMax: 5000,
      exceededBy: 320,
      overageBlocks: 1,
      overageMonthlyCostCents: 500,
      monthlyCurrent: 0,
      monthlyLimit: 3000,
    });
    expect(view).toMatchObject({
      current: countText(5320),
      percent: 100,
      exceeded: true,
      warning: "320 fotos sobre el plan · 1 bloque(s) ≈ 5.00 $/mes",
      month: `Este mes: 0 / ${countText(3000)}`,
    });
  });

  it("without a plan size: a dash in place of the plan", () => {
    expect(quotaView({ ...within, planMax: null })).toMatchObject({ ofPlan: " de — fotos", percent: 100 });
  });
});
