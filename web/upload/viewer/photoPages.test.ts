import { describe, expect, it } from "vitest";
import {
  NOTHING_SHOWN,
  cacheBusted,
  bibLabel,
  pageAfter,
  remainingCount,
  withPage,
  withRotatedThumbnail,
  withoutPhoto,
  type ShownPhotos,
} from "./photoPages";
import type { AlbumPhoto, AlbumPhotoPage } from "../types";

const photo = (n: number): AlbumPhoto => ({
  id: `p${n}`,
  filename: `${n}.webp`,
  originalFilename: null,
  thumbUrl: `http://t/${n}.webp`,
  bibNumbers: [],
});

/** The back end's album of `count` photos after some were deleted, answering page `page`. */
function backEnd(count: number, deleted: Set<number> = new Set()) {
  const all = Array.from({ length: count }, (_, i) => photo(i)).filter((_, i) => !deleted.has(i));
  return (page: number): AlbumPhotoPage => ({
    data: all.slice((page - 1) * 100, page * 100),
    meta: { total: all.length, page, totalPages: Math.max(1, Math.ceil(all.length / 100)) },
  });
}

describe("album pages", () => {
  it("pages through 250 photos: 150 remaining after page 1, no button after page 3", () => {
    const answer = backEnd(250);
    let shown = withPage(NOTHING_SHOWN, answer(1), true);
    expect([shown.photos.length, remainingCount(shown), shown.page < shown.pageCount]).toEqual([100, 150, true]);
    shown = withPage(shown, answer(pageAfter(shown)), false);
    shown = withPage(shown, answer(pageAfter(shown)), false);
    expect([shown.photos.length, remainingCount(shown), shown.page < shown.pageCount]).toEqual([250, 0, false]);
  });

  it("skips no photo after deletions: asks the page that follows what is shown and adds only new ids", () => {
    let shown = withPage(NOTHING_SHOWN, backEnd(250)(1), true);
    for (const id of ["p0", "p5", "p99"]) shown = withoutPhoto(shown, id);
    expect([shown.total, remainingCount(shown)]).toEqual([247, 150]);

    const after = backEnd(250, new Set([0, 5, 99]));
    while (shown.page < shown.pageCount) shown = withPage(shown, after(pageAfter(shown)), false);
    expect(shown.photos.map((p) => p.id).sort()).toEqual(
      after(1)
        .data.concat(after(2).data, after(3).data)
        .map((p) => p.id)
        .sort(),
    );
    expect(new Set(shown.photos.map((p) => p.id)).size).toBe(247);
    expect(remainingCount(shown)).toBe(0);
  });

  it("the first page of an opening replaces what an earlier opening showed", () => {
    const earlier: ShownPhotos = { photos: [photo(7)], total: 1, page: 1, pageCount: 1 };
    expect(withPage(earlier, backEnd(2)(1), true).photos.map((p) => p.id)).toEqual(["p0", "p1"]);
  });

  it.each<[string, ShownPhotos, string, number]>([
    ["never below zero", { photos: [photo(1)], total: 0, page: 1, pageCount: 1 }, "p1", 0],
    ["a photo not shown leaves the count alone", { photos: [photo(1)], total: 5, page: 1, pageCount: 1 }, "p9", 5],
  ])("the count after a deletion: %s", (_name, shown, id, total) => {
    expect(withoutPhoto(shown, id).total).toBe(total);
  });
});

describe("thumbnails and labels", () => {
  it.each([
    ["http://t/a.webp", "http://t/a.webp?r=1700000000000"],
    ["http://t/a.webp?v=2", "http://t/a.webp?v=2&r=1700000000000"],
    ["http://t/a.webp?r=1", "http://t/a.webp?r=1&r=1700000000000"],
  ])("%s after a turn is %s", (before, after) => {
    expect(cacheBusted(before, 1_700_000_000_000)).toBe(after);
  });

  it("changes only the turned photo's address", () => {
    const shown = withRotatedThumbnail({ photos: [photo(1), photo(2)], total: 2, page: 1, pageCount: 1 }, "p2", 5);
    expect(shown.photos.map((p) => p.thumbUrl)).toEqual(["http://t/1.webp", "http://t/2.webp?r=5"]);
  });

  it.each<[Array<string | number>, string]>([
    [[], ""],
    [["101", 245], "#101 #245"],
  ])("numbers %j read %j", (numbers, label) => {
    expect(bibLabel(numbers)).toBe(label);
  });
});
