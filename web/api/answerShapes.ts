// Field forms shared by the answer schemas. A field takes a default only where the back end's contract gives it one
// ("absent counts as 0", "may be empty", "absent: none"); then any value of another type reads as that default.
// Every other field must have its own type, or the whole answer is refused.
import { z } from "zod";

/** Identifiers are opaque texts. */
export const id = z.string();

/** A text whose absence the contract allows: anything but a text reads as the empty text. */
export const textOrEmpty = z.string().catch("");

/** A count whose absence counts as 0: anything but a whole number reads as 0. */
export const countOrZero = z.number().int().catch(0);

/** A whole number: photo counts, cents, percentages. */
export const count = z.number().int();

/** An amount in currency units, with decimals. */
export const amount = z.number();

/** A list whose absence means none: anything but a list reads as the empty list; the items must fit. */
export function listOrEmpty<T extends z.ZodType>(item: T) {
  return z.preprocess((value) => (Array.isArray(value) ? value : []), z.array(item));
}
