import type { FileEntry } from "../../host";
import { storedName } from "../storedNames";
import type { LocalPhoto } from "../types";

const PHOTO_NAME = /\.(jpg|jpeg|png|webp)$/;

/** The listing's photos the wizard uploads (HEIC and folders left out), in the host's order. */
export function uploadablePhotos(entries: FileEntry[]): LocalPhoto[] {
  return entries
    .filter((entry) => !entry.is_directory && PHOTO_NAME.test(entry.name.toLowerCase()))
    .map(({ name, path }) => ({ name, path }));
}

/**
 * The first photo whose name the gallery's registration refuses (a "\" or "/" in it, or a
 * stored name without ".webp"), as the refusal to show; null when every name is accepted.
 * Told before anything is converted: the back end would refuse the whole batch only once
 * every photo is stored.
 */
export function galleryNameRefusal(photos: LocalPhoto[]): string | null {
  const refused = photos.find(({ name }) => /[\\/]/.test(name) || !storedName(name).endsWith(".webp"));
  return refused
    ? `El nombre de ${refused.name} no es válido para la galería: quita «\\» y vuelve a intentarlo.`
    : null;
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
