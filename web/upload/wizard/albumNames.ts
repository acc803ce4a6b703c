import type { AlbumPhotoPage } from "../types";

/** Every stored name the album's registered photos hold, read page by page as the album viewer reads them. */
export async function readAlbumNames(page: (number: number) => Promise<AlbumPhotoPage>): Promise<Set<string>> {
  const names = new Set<string>();
  for (let number = 1; ; number += 1) {
    const answer = await page(number);
    for (const photo of answer.data) names.add(photo.filename);
    // An empty page ends it too: a back end that miscounts its pages must not keep the batch waiting.
    if (number >= answer.meta.totalPages || answer.data.length === 0) return names;
  }
}

const SHOWN_NAMES = 10;

/** The summary's line on photos left out because the album already holds their names; null when none was. */
export function skippedText(names: readonly string[]): string | null {
  if (names.length === 0) return null;
  const shown = names.slice(0, SHOWN_NAMES).join(", ");
  return `${names.length} foto(s) ya estaban en el álbum y no se subieron: ${shown}${names.length > SHOWN_NAMES ? ", …" : ""}`;
}
