/** True for a name whose extension is ".webp", in any case. */
export function isWebpName(name: string): boolean {
  return name.toLowerCase().endsWith(".webp");
}

/** A photo's name in the storage zone: its last extension replaced by ".webp" (IMG_1.JPG → IMG_1.webp). */
export function storedName(localName: string): string {
  const dot = localName.lastIndexOf(".");
  return `${dot < 0 ? localName : localName.slice(0, dot)}.webp`;
}

/** The album's folder in the storage zone: the event's folder and the album's, as they stand. */
export function albumFolderOf(eventFolder: string, albumFolder: string): string {
  return `${eventFolder}/${albumFolder}`;
}

export function thumbnailFolderOf(eventFolder: string, albumFolder: string): string {
  return `${albumFolderOf(eventFolder, albumFolder)}/.thumbs`;
}
