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

export interface UploadHooks {
  onStart: (index: number) => void;
  onDone: (index: number) => void;
  abandoned: () => boolean;
}

export type UploadRun = { outcome: "uploaded" } | { outcome: "failed"; failure: string } | { outcome: "abandoned" };

/**
 * Stores the photos one at a time, in order: the source (unless WebP), the WebP copy under
 * the stored name, then the thumbnail, whose failure is only logged.
 */
export async function uploadPhotos(
  host: UploadHost,
  photos: LocalPhoto[],
  rutas: ConvertedPaths[],
  target: UploadTarget,
  hooks: UploadHooks,
): Promise<UploadRun> {
  for (const [index, photo] of photos.entries()) {
    hooks.onStart(index);
    const stored = storedName(photo.name);
    const put = (filePath: string, folder: string, filename: string) =>
      host.uploadToBunny({ filePath, ...target.access, folder, filename });
    try {
      if (!isWebpName(photo.name)) {
        await put(photo.path, target.albumFolder, photo.name);
        if (hooks.abandoned()) return { outcome: "abandoned" };
      }
      await put(rutas[index].webp, target.albumFolder, stored);
    } catch (rejection) {
      if (hooks.abandoned()) return { outcome: "abandoned" };
      return { outcome: "failed", failure: `No se pudo subir ${photo.name}: ${rejectionText(rejection)}` };
    }
    if (hooks.abandoned()) return { outcome: "abandoned" };
    if (rutas[index].thumb !== "") {
      try {
        await put(rutas[index].thumb, target.thumbnailFolder, stored);
      } catch (rejection) {
        console.warn(`No se pudo subir la miniatura de ${photo.name}: ${rejectionText(rejection)}`);
      }
      if (hooks.abandoned()) return { outcome: "abandoned" };
    }
    hooks.onDone(index);
  }
  return { outcome: "uploaded" };
}
