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

const sendFile = (host: UploadHost, target: UploadTarget, filePath: string, folder: string, filename: string) =>
  host.uploadToBunny({ filePath, ...target.access, folder, filename });

const uploadFailure = (photo: LocalPhoto, rejection: unknown): PhotoStore => ({
  outcome: "failed",
  failure: `No se pudo subir ${photo.name}: ${rejectionText(rejection)}`,
});

/**
 * Stores one photo's source unless it is WebP or stored already. It needs no conversion, so it
 * may go while the photo is still being converted.
 */
export async function storeSource(
  host: UploadHost,
  photo: LocalPhoto,
  target: UploadTarget,
  stored: StoredFiles,
): Promise<PhotoStore> {
  if (isWebpName(photo.name) || stored.source) return { outcome: "stored" };
  try {
    await sendFile(host, target, photo.path, target.albumFolder, photo.name);
  } catch (rejection) {
    return uploadFailure(photo, rejection);
  }
  stored.source = true;
  return { outcome: "stored" };
}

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
  if (!isWebpName(photo.name) && !stored.source) {
    const source = await storeSource(host, photo, target, stored);
    if (source.outcome !== "stored") return source;
    if (stopped()) return { outcome: "stopped" };
  }
  if (!stored.webp) {
    try {
      await sendFile(host, target, paths.webp, target.albumFolder, name);
    } catch (rejection) {
      return uploadFailure(photo, rejection);
    }
    stored.webp = true;
    if (stopped()) return { outcome: "stopped" };
  }
  if (paths.thumb !== "" && !stored.thumb) {
    try {
      await sendFile(host, target, paths.thumb, target.thumbnailFolder, name);
    } catch (rejection) {
      console.warn(`No se pudo subir la miniatura de ${photo.name}: ${rejectionText(rejection)}`);
    }
    // Tried once: the photo counts as stored either way.
    stored.thumb = true;
  }
  return { outcome: "stored" };
}
