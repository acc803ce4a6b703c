import type { RequestBody } from "./body.ts";
import type { FormPart } from "./multipart.ts";
import { refusals } from "./reply.ts";

export type JsonObject = Record<string, unknown>;

export function isObject(value: unknown): value is JsonObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The JSON object of a request; no body counts as an empty object. */
export function jsonObject(body: RequestBody): JsonObject {
  if (body.kind === "none") return {};
  if (body.kind === "json" && isObject(body.value)) return body.value;
  throw refusals.badRequest("Se esperaba un objeto JSON");
}

export function text(obj: JsonObject, key: string): string {
  const value = obj[key];
  if (typeof value !== "string") throw refusals.badRequest(`El campo ${key} es obligatorio`);
  return value;
}

export function optionalText(obj: JsonObject, key: string): string | undefined {
  const value = obj[key];
  if (value === undefined) return undefined;
  if (typeof value !== "string") throw refusals.badRequest(`El campo ${key} debe ser un texto`);
  return value;
}

export function nonBlankText(obj: JsonObject, key: string): string {
  const value = text(obj, key);
  if (value.trim() === "") throw refusals.badRequest(`El campo ${key} no puede estar vacío`);
  return value;
}

export function bool(obj: JsonObject, key: string, fallback: boolean): boolean {
  const value = obj[key];
  if (value === undefined) return fallback;
  if (typeof value !== "boolean") throw refusals.badRequest(`El campo ${key} debe ser verdadero o falso`);
  return value;
}

export function finiteNumber(obj: JsonObject, key: string): number {
  const value = obj[key];
  if (typeof value !== "number" || !Number.isFinite(value))
    throw refusals.badRequest(`El campo ${key} debe ser un número`);
  return value;
}

export function integerIn(value: unknown, key: string, min: number, max: number): number {
  if (typeof value !== "number" || !Number.isInteger(value) || value < min || value > max) {
    throw refusals.badRequest(`El campo ${key} debe ser un entero entre ${min} y ${max}`);
  }
  return value;
}

export function oneOf<T extends string>(obj: JsonObject, key: string, allowed: readonly T[], fallback?: T): T {
  const value = obj[key];
  if (value === undefined && fallback !== undefined) return fallback;
  if (typeof value !== "string" || !(allowed as readonly string[]).includes(value)) {
    throw refusals.badRequest(`El campo ${key} debe ser uno de: ${allowed.join(", ")}`);
  }
  return value as T;
}

/** A calendar date "YYYY-MM-DD"; a longer ISO text is accepted and cut to its date. */
export function calendarDate(obj: JsonObject, key: string): string {
  const value = text(obj, key);
  const date = value.slice(0, 10);
  const parsed = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  const valid = parsed !== null && new Date(`${date}T00:00:00Z`).toISOString().slice(0, 10) === date;
  if (!valid) throw refusals.badRequest(`El campo ${key} debe ser una fecha AAAA-MM-DD`);
  return date;
}

/** The one file of a multipart upload under the field "file". */
export function uploadedFile(body: RequestBody): FormPart {
  if (body.kind !== "multipart")
    throw refusals.badRequest('Se esperaba un formulario con el campo "file"', "FILE_REQUIRED");
  const part = body.parts.find((p) => p.name === "file" && p.filename !== null);
  if (!part) throw refusals.badRequest('Falta el archivo en el campo "file"', "FILE_REQUIRED");
  return part;
}
