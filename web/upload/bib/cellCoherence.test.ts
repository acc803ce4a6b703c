import { describe, expect, it } from "vitest";
import { cellCoherence } from "./cellCoherence";
import type { GrayMatrix } from "./grayLevels";

const repeat = (row: number[], rows = 32): GrayMatrix => Array.from({ length: rows }, () => [...row]);
const stripes = repeat([0, 0, 255, 255, 0, 0]);

describe("cellCoherence", () => {
  it.each<[string, GrayMatrix, GrayMatrix, number]>([
    ["equal cells", stripes, stripes, 1],
    ["inverted cells", stripes, repeat([255, 255, 0, 0, 255, 255]), -1],
    ["a flat cell has no variance", stripes, repeat([90, 90, 90, 90, 90, 90]), 0],
    ["fewer than 4 common columns", repeat([0, 255, 0]), repeat([0, 255, 0]), 0],
    ["fewer than 4 common rows", repeat([0, 0, 255, 255], 3), repeat([0, 0, 255, 255]), 0],
    ["only the common top-left area counts", stripes, repeat([0, 0, 255, 255, 0, 0, 90, 17, 3]), 1],
    // By hand over one row (every row alike): x = [0, 0, 0, 1], y = [0, 0, 1, 1]:
    // covariance 0.5, squares 0.75 and 1, so r = 0.5 / √0.75 = 0.57735.
    ["shifted edge, by hand", repeat([0, 0, 0, 255], 4), repeat([0, 0, 255, 255], 4), 0.5 / Math.sqrt(0.75)],
  ])("%s", (_name, a, b, r) => {
    expect(cellCoherence(a, b)).toBeCloseTo(r, 10);
  });
});
