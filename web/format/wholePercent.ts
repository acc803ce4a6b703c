/**
 * part / whole as a whole percentage, halves upward (29 of 200 → 15), for counts and whole > 0.
 * Worked in integers: (part / whole) × 100 lands just under an exact half as often as on it.
 */
export function wholePercent(part: number, whole: number): number {
  return Math.floor((200 * part + whole) / (2 * whole));
}
