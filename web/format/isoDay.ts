/** The day of an ISO text as written ("YYYY-MM-DD"): its first ten characters, with no time-zone conversion. */
export function isoDay(iso: string | null | undefined): string {
  return (iso ?? "").slice(0, 10);
}
