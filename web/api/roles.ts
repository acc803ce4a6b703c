// Which roles may use the panel and where each one lands; the words shown to a refused
// account are in refusalText.ts.

export function homePathForRole(role: unknown): string {
  return role === "admin" ? "/admin/events" : "/events";
}

/** Photographers ("admin") and the platform operator ("superuser") may use the panel. */
export function isPanelRole(role: unknown): boolean {
  return role === "admin" || role === "superuser";
}
