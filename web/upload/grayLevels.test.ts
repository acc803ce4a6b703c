import { describe, expect, it } from "vitest";
import { toGray } from "./grayLevels";

describe("toGray", () => {
  it.each<[string, number[], number]>([
    ["white", [255, 255, 255, 255], 255],
    ["black", [0, 0, 0, 255], 0],
    ["red", [255, 0, 0, 255], 76], // 76.245
    ["green", [0, 255, 0, 255], 150], // 149.685
    ["blue", [0, 0, 255, 255], 29], // 29.07
    ["mixed", [10, 20, 30, 255], 18], // 2.99 + 11.74 + 3.42 = 18.15
    ["alpha ignored", [128, 128, 128, 0], 128],
  ])("%s", (_name, pixel, gray) => {
    expect(toGray(pixel, 1, 1)).toEqual([[gray]]);
  });

  it("keeps rows top to bottom and pixels left to right", () => {
    // 2 x 2: white, black / red, blue
    const rgba = [255, 255, 255, 255, 0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255];
    expect(toGray(rgba, 2, 2)).toEqual([
      [255, 0],
      [76, 29],
    ]);
  });
});
