import type { FileEntry } from "../host";
import { storedName } from "./storedNames";
import type { LocalPhoto } from "./types";

const PHOTO_NAME = /\.(jpg|jpeg|png|webp)$/;

/** The listing's photos the wizard uploads (HEIC and folders left out), in the host's order. */
export function uploadablePhotos(entries: FileEntry[]): LocalPhoto[] {
  return entries
    .filter((entry) => !entry.is_directory && PHOTO_NAME.test(entry.name.toLowerCase()))
    .map(({ name, path }) => ({ name, path }));
}

/**
 * The first two photos that would share one local copy, stored object and registration
 * (a.jpg and a.png, or A.jpg and a.webp: the copies' folder may ignore case), as the
 * refusal to show; null when every stored name is its own.
 */
export function duplicateNameRefusal(photos: LocalPhoto[]): string | null {
  const seen = new Map<string, string>();
  for (const { name } of photos) {
    const key = storedName(name).toLowerCase();
    const earlier = seen.get(key);
    if (earlier !== undefined) {
      return `Hay dos fotos con el mismo nombre: ${earlier} y ${name}. Cambia el nombre de una y vuelve a intentarlo.`;
    }
    seen.set(key, name);
  }
  return null;
}
