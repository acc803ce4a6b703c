/** What a user typed into a number field, read: nothing, one number, or a text that is not one number. */
export type NumberReading = { kind: "empty" } | { kind: "number"; value: number } | { kind: "refused" };

/**
 * Thirteen whole digits and two decimals are fifteen significant digits, the most a double gives back exactly; a
 * longer number would be stored as another one (or, past 1e21, written in exponent form).
 */
const MAX_WHOLE_DIGITS = 13;
const MAX_DECIMALS = 2;

// One optional minus, digits, and at most one separator. Exponents, signs elsewhere, blanks and letters do not match.
const NUMBER_TEXT = /^(-?)(\d*)(?:[.,](\d*))?$/;

const REFUSED: NumberReading = { kind: "refused" };

/**
 * Reads a typed number whose one separator, comma or point, is the decimal one: "12,50" and "12.50" are both 12.5.
 * A text with two separators ("1.250,00") is refused rather than guessed at, as are more than two decimals.
 */
export function readNumberText(text: string): NumberReading {
  const trimmed = text.trim();
  if (trimmed === "") return { kind: "empty" };
  const parts = NUMBER_TEXT.exec(trimmed);
  if (!parts) return REFUSED;
  const [, sign, whole, decimals = ""] = parts;
  if (whole === "" && decimals === "") return REFUSED;
  if (decimals.length > MAX_DECIMALS) return REFUSED;
  if (whole.replace(/^0+/, "").length > MAX_WHOLE_DIGITS) return REFUSED;
  const value = Number(`${whole || "0"}.${decimals || "0"}`);
  return { kind: "number", value: sign && value !== 0 ? -value : value };
}
