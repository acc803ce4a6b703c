import { dateText } from "./dateText";

const DATE_TIME_START = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})/;

/** "DD-MM-YYYY HH:MM" of a text that begins with a date and time as written (no time-zone conversion); else `dateText`. */
export function dateTimeText(text: string | null | undefined): string {
  const match = text ? DATE_TIME_START.exec(text) : null;
  if (!match) return dateText(text);
  return `${match[3]}-${match[2]}-${match[1]} ${match[4]}:${match[5]}`;
}
