import { ApiClientError } from "./apiClientError";
import { clipText } from "../format";
import type { ApiErrorBody } from "./records";

export type ApiErrorData = ApiErrorBody & Record<string, unknown>;

/** The error body of a refused call when it is a JSON object or list. */
export function errorData(error: unknown): ApiErrorData | undefined {
  if (!(error instanceof ApiClientError)) return undefined;
  const data = error.data;
  return typeof data === "object" && data !== null ? (data as ApiErrorData) : undefined;
}

/** The service's words for the user, else the caller's own text. */
export function errorText(error: unknown, fallback: string): string {
  const said = errorData(error)?.error;
  if (said === undefined || said === null) return fallback;
  if (typeof said === "string") return clipText(said);
  return typeof said === "number" || typeof said === "boolean" ? String(said) : fallback;
}

export function isQuotaExceeded(error: unknown): boolean {
  return errorData(error)?.code === "QUOTA_EXCEEDED";
}

export function isStorageDeleteFailed(error: unknown): boolean {
  return errorData(error)?.code === "STORAGE_DELETE_FAILED";
}
