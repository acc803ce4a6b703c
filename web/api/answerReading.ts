import type { z } from "zod";
import { ApiClientError } from "./apiClientError";

/** What a call fails with when its answer does not have the form the screens read. */
export const UNEXPECTED_ANSWER = "Respuesta inesperada del servidor";

/** A schema an answer is read through before any screen sees it. */
export type AnswerSchema = z.ZodType;

/** "$[0].totalAmount": the field of the answer, from its root. */
function fieldPath(path: readonly PropertyKey[]): string {
  return path.reduce<string>((at, key) => (typeof key === "number" ? `${at}[${key}]` : `${at}.${String(key)}`), "$");
}

/**
 * Reads `value` through `schema`. A mismatch is logged to the console with where the answer came from and which
 * fields failed (never their values, which may hold personal data or tokens), and answers nothing.
 */
export function parseAnswer<S extends AnswerSchema>(
  schema: S,
  value: unknown,
  where: string,
): { ok: true; value: z.output<S> } | { ok: false } {
  const result = schema.safeParse(value);
  if (result.success) return { ok: true, value: result.data };
  const fields = result.error.issues.map((issue) => `${fieldPath(issue.path)} (${issue.message})`);
  console.warn(`${UNEXPECTED_ANSWER} en ${where}: ${fields.join("; ")}`);
  return { ok: false };
}

/** The answer as its schema reads it, or the failure the screens report as that call's own. */
export function readAnswer<S extends AnswerSchema>(
  schema: S,
  value: unknown,
  where: string,
  status: number,
): z.output<S> {
  const read = parseAnswer(schema, value, where);
  if (!read.ok) throw new ApiClientError(UNEXPECTED_ANSWER, status);
  return read.value;
}
