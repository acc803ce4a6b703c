/**
 * The address under which a freshly uploaded cover is shown: the stored address with a version that defeats the web
 * view's cache. An address that already holds a query gets the version as one more parameter.
 */
export function versionedCoverUrl(coverUrl: string | null | undefined, nowMs: number): string | undefined {
  if (!coverUrl) return undefined;
  return `${coverUrl}${coverUrl.includes("?") ? "&" : "?"}v=${nowMs}`;
}
