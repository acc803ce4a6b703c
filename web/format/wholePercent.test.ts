import { describe, expect, it } from "vitest";
import { wholePercent } from "./wholePercent";

describe("wholePercent", () => {
  it.each([
    [29, 200, 15], // 14.5
    [1, 8, 13], // 12.5
    [1, 3, 33],
    [2, 3, 67],
    [0, 7, 0],
    [7, 7, 100],
  ])("%i of %i is %i %%", (part, whole, percent) => {
    expect(wholePercent(part, whole)).toBe(percent);
  });

  it("is the nearest whole percent, an exact half upward, for every pair up to 1000", () => {
    // p is right when whole × (2p − 1) ≤ 200 part < whole × (2p + 1).
    const wrong: string[] = [];
    for (let whole = 1; whole <= 1000; whole += 1) {
      for (let part = 0; part <= whole; part += 1) {
        const p = wholePercent(part, whole);
        if (!(whole * (2 * p - 1) <= 200 * part && 200 * part < whole * (2 * p + 1)))
          wrong.push(`${part}/${whole} → ${p}`);
      }
    }
    expect(wrong).toEqual([]);
  });
});
