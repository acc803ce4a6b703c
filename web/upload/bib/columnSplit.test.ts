import { describe, expect, it } from "vitest";
import { splitColumns, type ColumnRange } from "./columnSplit";
import type { GrayMatrix } from "./grayLevels";

/** A plate `width` columns wide: the given ranges black, the rest white. */
function plate(width: number, ink: ColumnRange[], rows = 25): GrayMatrix {
  const row = Array.from({ length: width }, (_, x) => (ink.some(([s, e]) => x >= s && x < e) ? 0 : 255));
  return Array.from({ length: rows }, () => [...row]);
}

describe("splitColumns", () => {
  it.each<[string, GrayMatrix, number, ColumnRange[]]>([
    [
      "runs 50, 40, 10 for four digits: the run with the widest digits gives one up",
      plate(110, [
        [0, 50],
        [55, 95],
        [100, 110],
      ]),
      4,
      [
        [0, 50],
        [55, 75],
        [75, 95],
        [100, 110],
      ],
    ],
    [
      "runs 45, 45, 10 for four digits: on a tie the leftmost gives one up; 72.5 rounds to 73",
      plate(110, [
        [0, 45],
        [50, 95],
        [100, 110],
      ]),
      4,
      [
        [0, 45],
        [50, 73],
        [73, 95],
        [100, 110],
      ],
    ],
    [
      "four runs of 10 for three digits: none can give up a digit, the rightmost is dropped",
      plate(55, [
        [0, 10],
        [15, 25],
        [30, 40],
        [45, 55],
      ]),
      3,
      [
        [0, 10],
        [15, 25],
        [30, 40],
      ],
    ],
    [
      "three runs of 14 for four digits: the leftmost takes the missing digit",
      plate(54, [
        [0, 14],
        [20, 34],
        [40, 54],
      ]),
      4,
      [
        [0, 7],
        [7, 14],
        [20, 34],
        [40, 54],
      ],
    ],
    [
      "a speck narrower than max(2, round(0.12 × width / n)) is dropped",
      plate(100, [
        [10, 40],
        [45, 46],
        [60, 90],
      ]),
      2,
      [
        [10, 40],
        [60, 90],
      ],
    ],
    [
      "uniform grey: the whole width cut into equal parts",
      plate(10, []),
      3,
      [
        [0, 3],
        [3, 7],
        [7, 10],
      ],
    ],
    [
      "only specks: the whole width",
      plate(100, [
        [10, 11],
        [50, 51],
      ]),
      2,
      [
        [0, 50],
        [50, 100],
      ],
    ],
    ["a run still open at the right edge ends at the width", plate(20, [[12, 20]]), 1, [[12, 20]]],
    ["an empty matrix", [], 3, []],
  ])("%s", (_name, matrix, n, parts) => {
    expect(splitColumns(matrix, n)).toEqual(parts);
  });

  it("counts a column as ink only with k = max(1, round(0.04 × rows)) values strictly below the threshold", () => {
    // 50 rows: k = 2. Columns 1-2 have one dark value each, columns 3-4 two; columns 5-6 hold the
    // threshold itself (lo 0, hi 200: threshold 70, and 70 is not below it).
    const one = (y: number) => (y === 0 ? 0 : 200);
    const two = (y: number) => (y < 2 ? 0 : 200);
    const matrix = Array.from({ length: 50 }, (_, y) => [200, one(y), one(y), two(y), two(y), 70, 70, 200]);
    expect(splitColumns(matrix, 1)).toEqual([[3, 5]]);
  });

  it("cuts a tiny plate of two digits derived by hand", () => {
    // 4 rows x 7 columns of grey levels; lo 20, hi 240, threshold 97; k = max(1, round(0.16)) = 1.
    // Ink columns 1, 2 and 5; runs [1, 3) and [5, 6); g = max(2, round(0.42)) = 2 drops [5, 6).
    // One run 2 wide for 2 digits: parts [1, 2) and [2, 3).
    const matrix = [
      [240, 20, 240, 240, 240, 240, 240],
      [240, 20, 90, 240, 240, 96, 240],
      [240, 20, 240, 240, 240, 240, 240],
      [240, 240, 240, 98, 240, 240, 240],
    ];
    expect(splitColumns(matrix, 2)).toEqual([
      [1, 2],
      [2, 3],
    ]);
  });
});
