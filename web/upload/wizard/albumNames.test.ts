import { describe, expect, it } from "vitest";
import type { AlbumPhotoPage } from "../types";
import { readAlbumNames, skippedText } from "./albumNames";

const page = (names: string[], number: number, totalPages: number): AlbumPhotoPage => ({
  data: names.map((filename, i) => ({
    id: `${number}-${i}`,
    filename,
    originalFilename: null,
    thumbUrl: "",
    bibNumbers: [],
  })),
  meta: { total: 0, page: number, totalPages },
});

describe("the album's stored names", () => {
  it.each<[string, AlbumPhotoPage[], number, string[]]>([
    ["one page", [page(["a.webp"], 1, 1)], 1, ["a.webp"]],
    [
      "every page of three",
      [page(["a.webp"], 1, 3), page(["b.webp"], 2, 3), page(["c.webp"], 3, 3)],
      3,
      ["a.webp", "b.webp", "c.webp"],
    ],
    ["an empty album", [page([], 1, 0)], 1, []],
    ["an empty page ends a miscounted album", [page(["a.webp"], 1, 9), page([], 2, 9)], 2, ["a.webp"]],
  ])("%s", async (_what, pages, asked, names) => {
    const numbers: number[] = [];
    const read = await readAlbumNames(async (n) => {
      numbers.push(n);
      return pages[n - 1];
    });
    expect(numbers).toHaveLength(asked);
    expect([...read]).toEqual(names);
  });

  it.each<[number, string | null]>([
    [0, null],
    [2, "2 foto(s) ya estaban en el álbum y no se subieron: f1.jpg, f2.jpg"],
    [
      10,
      `10 foto(s) ya estaban en el álbum y no se subieron: ${Array.from({ length: 10 }, (_, i) => `f${i + 1}.jpg`).join(", ")}`,
    ],
    [
      11,
      `11 foto(s) ya estaban en el álbum y no se subieron: ${Array.from({ length: 10 }, (_, i) => `f${i + 1}.jpg`).join(", ")}, …`,
    ],
  ])("%s skipped photos are told as %j", (count, text) => {
    expect(skippedText(Array.from({ length: count }, (_, i) => `f${i + 1}.jpg`))).toBe(text);
  });
});
