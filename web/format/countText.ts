/**
 * A count of photos or a plan size, digit-grouped the way the web view formats numbers by default
 * (no fixed locale). The locale is a parameter only so tests can pin one.
 */
export function countText(value: number, locale?: string): string {
  return new Intl.NumberFormat(locale).format(value);
}
