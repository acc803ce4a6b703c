/**
 * A request path whose every inserted value is encoded as one path segment, or one query value: an identifier taken
 * from the address or from an answer ("../users", "a/b", "?q", "#f") can never reach another route.
 *
 *   apiPath`/events/admin/${id}` → "/events/admin/..%2Fusers" for the id "../users"
 */
export function apiPath(parts: TemplateStringsArray, ...values: ReadonlyArray<string | number>): string {
  return parts.reduce((path, part, i) => path + encodeURIComponent(String(values[i - 1])) + part);
}

/**
 * True when a segment of the path (before its query) is "." or "..": no encoding keeps such a segment in its place,
 * since the address parser resolves it, "%2e%2e" included.
 */
export function hasDotSegment(path: string): boolean {
  const [route] = path.split(/[?#]/, 1);
  return route.split("/").some((segment) => /^(\.|%2e){1,2}$/i.test(segment));
}
