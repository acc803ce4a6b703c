/**
 * The folder name a title gives in the storage zone, for events and albums alike. Letters without a Latin base letter
 * (Ø, Ł, Greek, Cyrillic) vanish, so the result may be empty.
 */
export function folderSlug(title: string): string {
  return title
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toUpperCase()
    .replace(/[^A-Z0-9\s-]/gu, "")
    .replace(/\s+/gu, "-")
    .replace(/-+/g, "-")
    .replace(/^-/, "")
    .replace(/-$/, "");
}
