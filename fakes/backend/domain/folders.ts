/**
 * Storage folder names as `folderSlug` makes them: upper-case letters, digits and single inner hyphens. Anything
 * else ("..", slashes) could reach outside the event's folder in the storage zone.
 */
export function isFolderName(name: string): boolean {
  return /^[A-Z0-9]+(?:-[A-Z0-9]+)*$/.test(name);
}

/** A stored photo name: a plain file name ending ".webp", no path separators, no parent references. */
export function isStoredPhotoName(name: string): boolean {
  return /\.webp$/i.test(name) && !/[\\/]/.test(name) && name !== '.webp' && !name.includes('..') && name.length <= 255;
}
