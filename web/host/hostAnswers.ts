import type { z } from "zod";
import { parseAnswer, UNEXPECTED_ANSWER, type AnswerSchema } from "../api";
import { callHost, type HostArgs } from "./hostBridge";

/**
 * Calls a host command and reads its answer through `schema`. An answer of another form is
 * logged with the command's name and the fields, and rejects with the text
 * "Respuesta inesperada del servidor": the bridge's rejections are texts, which pages put
 * inside their own sentences.
 */
export async function callHostFor<S extends AnswerSchema>(
  name: string,
  args: HostArgs,
  schema: S,
): Promise<z.output<S>> {
  const read = parseAnswer(schema, await callHost(name, args), name);
  if (!read.ok) throw UNEXPECTED_ANSWER;
  return read.value;
}
