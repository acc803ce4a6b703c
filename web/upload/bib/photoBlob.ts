/** The type the photo's bytes are shown as, told by its name. */
export function photoBlobType(name: string): string {
  const lower = name.toLowerCase();
  if (lower.endsWith(".png")) return "image/png";
  if (lower.endsWith(".webp")) return "image/webp";
  return "image/jpeg";
}

/**
 * An address of the photo's own bytes. Unlike the local-file scheme, an image drawn from it
 * leaves a canvas readable, so plate cells can be cut from it. The caller revokes it.
 */
export function photoObjectUrl(bytes: Uint8Array<ArrayBuffer>, name: string): string {
  return URL.createObjectURL(new Blob([bytes], { type: photoBlobType(name) }));
}
