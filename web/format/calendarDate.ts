import dayjs, { type Dayjs } from "dayjs";

const DATE_START = /^(\d{4})-(\d{2})-(\d{2})/;

/**
 * The calendar day a back-end date text begins with, as a local date. The service may add a time and "Z"; parsing
 * that as an instant would move the day in any zone west of UTC, so only the first ten characters count.
 */
export function calendarDateOf(text: string | null | undefined): Dayjs | undefined {
  const match = DATE_START.exec(text ?? "");
  if (!match) return undefined;
  const [, year, month, day] = match.map(Number);
  const date = dayjs(new Date(year, month - 1, day));
  // 2025-02-30 would roll over into March: such a text names no day.
  return date.date() === day && date.month() === month - 1 ? date : undefined;
}

/** The wire form "YYYY-MM-DD" of a calendar date, read in the machine's own zone like the picker shows it. */
export function wireDate(date: Dayjs): string {
  return date.format("YYYY-MM-DD");
}
