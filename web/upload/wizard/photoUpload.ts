import { rejectionText, type StorageZoneAccess, type StoredFileUpload } from "../../host";
import { isWebpName, storedName } from "../storedNames";
import type { ConvertedPaths, LocalPhoto } from "../types";

export interface UploadHost {
  uploadToBunny(upload: StoredFileUpload): Promise<unknown>;
}

export interface UploadTarget {
  access: StorageZoneAccess;
  albumFolder: string;
  thumbnailFolder: string;
}

/** The files of one photo already in the storage zone: a retry sends only the others. */
export interface StoredFiles {
  source: boolean;
  webp: boolean;
  thumb: boolean;
}

export const NOTHING_STORED: StoredFiles = { source: false, webp: false, thumb: false };

export type PhotoStore = { outcome: "stored" } | { outcome: "stopped" } | { outcome: "failed"; failure: string };

/**
 * Stores one photo's files that are not stored yet: the source (unless WebP), the WebP copy
 * under the stored name, then the thumbnail, whose failure is only logged. Marks each file in
 * `stored` as it lands. Between two files it asks `stopped`, and sends nothing more once it is true.
 */
export async function storePhoto(
  host: UploadHost,
  photo: LocalPhoto,
  paths: ConvertedPaths,
  target: UploadTarget,
  stored: StoredFiles,
  stopped: () => boolean,
): Promise<PhotoStore> {
  const name = storedName(photo.name);
  const put = (filePath: string, folder: string, filename: string) =>
    host.uploadToBunny({ filePath, ...target.access, folder, filename });
  try {
    if (!isWebpName(photo.name) && !stored.source) {
      await put(photo.path, target.albumFolder, photo.name);
      stored.source = true;
      if (stopped()) return { outcome: "stopped" };
    }
    if (!stored.webp) {
      await put(paths.webp, target.albumFolder, name);
      stored.webp = true;
      if (stopped()) return { outcome: "stopped" };
    }
  } catch (rejection) {
    return { outcome: "failed", failure: `No se pudo subir ${photo.name}: ${rejectionText(rejection)}` };
  }
  if (paths.thumb !== "" && !stored.thumb) {
    try {
      await put(paths.thumb, target.thumbnailFolder, name);
    } catch (rejection) {
      console.warn(`No se pudo subir la miniatura de ${photo.name}: ${rejectionText(rejection)}`);
    }
    // Tried once: the photo counts as stored either way.
    stored.thumb = true;
  }
  return { outcome: "stored" };
}
