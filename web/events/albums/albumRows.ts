// How the albums card names albums and words its answers.
import { clipText } from "../../format";

interface AlbumLike {
  title: string;
  folder: string;
  photoCount?: number;
}

/** One album without a name is the event's own photos; with a second album it is an ordinary row. */
export function isSingleUnnamedAlbum(albums: readonly AlbumLike[]): boolean {
  return albums.length === 1 && albums[0].title.trim() === "";
}

export function albumCountLine(album: AlbumLike, singleUnnamed: boolean): string {
  const place = singleUnnamed
    ? "Sin álbum con nombre: las fotos son las del evento."
    : `Carpeta: ${clipText(album.folder)}`;
  return `${place} · ${album.photoCount ?? 0} foto(s)`;
}

export function albumDeleteDescription(album: AlbumLike): string {
  return (
    `Se borran del servidor sus ${album.photoCount ?? 0} foto(s) y sus dorsales. ` +
    "No se puede deshacer; las fotos compradas impiden el borrado."
  );
}

export function albumFolderRefusal(name: string): string {
  return `El nombre "${name}" no produce una carpeta válida: usa letras o números.`;
}

/** The rename "Guardar" acts only on a non-blank title that differs from the stored one. */
export function renamedTitle(edited: string | undefined, stored: string): string | undefined {
  const title = (edited ?? "").trim();
  return title === "" || title === stored ? undefined : title;
}
