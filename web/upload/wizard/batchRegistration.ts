import { storedName } from "../storedNames";
import type { PhotoRegistration, LocalPhoto } from "../types";

/** The one request that registers a whole batch, photos in the batch's order. */
export function bulkRegistration(
  eventId: string,
  album: { title: string; folder: string },
  photos: LocalPhoto[],
  detectBibs: boolean,
): PhotoRegistration {
  return {
    eventId,
    albumTitle: album.title,
    albumFolder: album.folder,
    photos: photos.map(({ name }) => ({ filename: storedName(name), originalFilename: name })),
    detectBibs,
  };
}
