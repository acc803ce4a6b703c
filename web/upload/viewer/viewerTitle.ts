import { clipText } from "../../format";

/** The photo viewer's title: the album's name as stored (clipped as every back-end text is), or a plain name for an album that has none. */
export function viewerTitle(albumTitle: string | null | undefined): string {
  return (albumTitle ?? "").trim() === "" ? "Fotos del álbum" : `Fotos de "${clipText(albumTitle ?? "")}"`;
}
