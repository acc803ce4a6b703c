/** Loads a path of the interface as a new page, discarding everything held in memory. */
export function loadPage(path: string): void {
  window.location.assign(path);
}
