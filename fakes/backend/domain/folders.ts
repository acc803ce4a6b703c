/**
 * Storage folder names as `folderSlug` makes them: upper-case letters, digits and single inner hyphens. Anything
 * else ("..", slashes) could reach outside the event's folder in the storage zone.
 */
export function isFolderName(name: string): boolean {
  return /^[A-Z0-9]+(?:-[A-Z0-9]+)*$/.test(name);
}

/**
 * A stored photo name the gallery registers: it ends in ".webp" and holds neither "\" nor "/". Only these are
 * refused, and the whole batch with them, as the platform does; any other name (dots and blanks included) is kept.
 */
export function isStoredPhotoName(name: string): boolean {
  return /\.webp$/i.test(name) && !/[\\/]/.test(name);
}
