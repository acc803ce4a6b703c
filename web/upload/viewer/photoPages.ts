import type { AlbumPhoto, AlbumPhotoPage } from "../types";

export const PAGE_SIZE = 100;

export interface ShownPhotos {
  photos: AlbumPhoto[];
  total: number;
  page: number;
  pageCount: number;
}

export const NOTHING_SHOWN: ShownPhotos = { photos: [], total: 0, page: 1, pageCount: 1 };

/**
 * The page that follows what is shown. Deletions shift the back end's pages, so counting
 * loaded pages would skip the photos that moved up into a page already loaded.
 */
export function pageAfter(shown: ShownPhotos): number {
  return Math.floor(shown.photos.length / PAGE_SIZE) + 1;
}

/** The first page replaces the list; a further page adds only the photos not shown yet. */
export function withPage(shown: ShownPhotos, answer: AlbumPhotoPage, replace: boolean): ShownPhotos {
  const meta = { total: answer.meta.total, page: answer.meta.page, pageCount: answer.meta.totalPages };
  if (replace) return { photos: answer.data, ...meta };
  const ids = new Set(shown.photos.map((photo) => photo.id));
  return { photos: [...shown.photos, ...answer.data.filter((photo) => !ids.has(photo.id))], ...meta };
}

/** A deleted photo leaves the list and the count; one not shown (an opening since) changes nothing. */
export function withoutPhoto(shown: ShownPhotos, id: string): ShownPhotos {
  const photos = shown.photos.filter((photo) => photo.id !== id);
  if (photos.length === shown.photos.length) return shown;
  return { ...shown, photos, total: Math.max(0, shown.total - 1) };
}

/** The thumbnail's address with one more parameter, so the grid fetches the turned picture. */
export function cacheBusted(url: string, nowMs: number): string {
  return `${url}${url.includes("?") ? "&" : "?"}r=${nowMs}`;
}

export function withRotatedThumbnail(shown: ShownPhotos, id: string, nowMs: number): ShownPhotos {
  return {
    ...shown,
    photos: shown.photos.map((photo) =>
      photo.id === id ? { ...photo, thumbUrl: cacheBusted(photo.thumbUrl, nowMs) } : photo,
    ),
  };
}

export function remainingCount(shown: ShownPhotos): number {
  return shown.total - shown.photos.length;
}

export function bibLabel(numbers: Array<string | number>): string {
  return numbers.map((n) => `#${n}`).join(" ");
}
