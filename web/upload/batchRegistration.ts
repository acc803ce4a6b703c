import type { LocalPhoto } from "./folderPhotos";
import { storedName } from "./storedNames";

export interface BulkPhotoRegistration {
  eventId: string;
  albumTitle: string;
  albumFolder: string;
  photos: Array<{ filename: string; originalFilename: string }>;
  detectDorsals: boolean;
}

/** The one request that registers a whole batch, photos in the batch's order. */
export function bulkRegistration(
  eventId: string,
  album: { title: string; folder: string },
  photos: LocalPhoto[],
  detectDorsals: boolean,
): BulkPhotoRegistration {
  return {
    eventId,
    albumTitle: album.title,
    albumFolder: album.folder,
    photos: photos.map(({ name }) => ({ filename: storedName(name), originalFilename: name })),
    detectDorsals,
  };
}
