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
    ["an exact half rounds up", [0, 36, 12, 255], 23], // 21.132 + 1.368 = 22.5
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

  it("rounds every colour to the nearest level, an exact half upward", () => {
    // One plane of 256 × 256 colours per red value; each level n must satisfy
    // 1000 n − 500 ≤ 299 R + 587 G + 114 B < 1000 n + 500.
    const plane = new Uint8Array(256 * 256 * 4);
    const wrong: string[] = [];
    for (let r = 0; r < 256; r += 1) {
      for (let g = 0; g < 256; g += 1) {
        for (let b = 0; b < 256; b += 1) plane.set([r, g, b, 255], (g * 256 + b) * 4);
      }
      const levels = toGray(plane, 256, 256);
      for (let g = 0; g < 256; g += 1) {
        for (let b = 0; b < 256; b += 1) {
          const weighted = 299 * r + 587 * g + 114 * b;
          const level = levels[g][b];
          if (!(1000 * level - 500 <= weighted && weighted < 1000 * level + 500))
            wrong.push(`(${r},${g},${b}) → ${level}`);
        }
      }
    }
    expect(wrong.slice(0, 5)).toEqual([]);
    expect(wrong).toHaveLength(0);
  });
});
