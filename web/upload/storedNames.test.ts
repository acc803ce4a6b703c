import { describe, expect, it } from "vitest";
import { albumFolderOf, isWebpName, storedName, thumbnailFolderOf } from "./storedNames";

describe("stored names", () => {
  it.each([
    ["IMG_0001.JPG", "IMG_0001.webp"],
    ["a.b.png", "a.b.webp"],
    ["x.webp", "x.webp"],
    ["B.WEBP", "B.webp"],
    ["IMG 01.jpeg", "IMG 01.webp"],
  ])("%s is stored as %s", (local, stored) => {
    expect(storedName(local)).toBe(stored);
  });

  it.each([
    ["x.webp", true],
    ["B.WEBP", true],
    ["a.webp.jpg", false],
    ["webp", false],
  ])("%s is WebP: %s", (name, webp) => {
    expect(isWebpName(name)).toBe(webp);
  });

  it("joins the event's and the album's folders as they stand", () => {
    expect(albumFolderOf("MARATON-2025", "SALIDA")).toBe("MARATON-2025/SALIDA");
    expect(thumbnailFolderOf("MARATON-2025", "")).toBe("MARATON-2025//.thumbs");
  });
});
