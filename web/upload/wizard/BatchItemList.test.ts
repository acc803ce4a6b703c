import { describe, expect, it } from "vitest";
import { ROW_HEIGHT, scrollKeeping, visibleRows } from "./BatchItemList";

describe("the batch's list of photos", () => {
  it.each<[number, number, { first: number; last: number }]>([
    [0, 3, { first: 0, last: 3 }],
    [0, 2000, { first: 0, last: 23 }],
    [1000 * ROW_HEIGHT, 2000, { first: 992, last: 1023 }],
    [1990 * ROW_HEIGHT, 2000, { first: 1982, last: 2000 }],
  ])("scrolled to %s of %s rows draws %j", (scrollTop, count, rows) => {
    expect(visibleRows(scrollTop, count)).toEqual(rows);
  });

  it.each<[string, number, number, number]>([
    ["nothing uploading", -1, 500, 500],
    ["a row already shown", 5, 0, 0],
    ["a row below the view is centred", 100, 0, 100 * ROW_HEIGHT - 170],
    ["a row above the view is centred", 2, 1000, 0],
    ["the last rows stop at the bottom", 1999, 0, 2000 * ROW_HEIGHT - 340],
  ])("keeps the photo being uploaded in view: %s", (_what, index, scrollTop, kept) => {
    expect(scrollKeeping(index, scrollTop, 2000)).toBe(kept);
  });
});
