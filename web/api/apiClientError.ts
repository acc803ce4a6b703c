/**
 * A failed back-end call. `status` is the answer's HTTP status, or 0 when no answer came within the call's time limit
 * (or the request was never sent); `data` is the error body as read: a parsed JSON value or the raw text.
 */
export class ApiClientError extends Error {
  override readonly name = "ApiClientError";
  readonly status: number;
  readonly data?: unknown;

  constructor(message: string, status: number, data?: unknown) {
    super(message);
    this.status = status;
    if (data !== undefined) this.data = data;
  }
}

function nonEmptyText(value: unknown): value is string {
  return typeof value === "string" && value.length > 0;
}

/** The message of a refusal: what the service said for the user, else the status. */
export function refusalMessage(status: number, data: unknown): string {
  if (typeof data === "object" && data !== null) {
    const body = data as Record<string, unknown>;
    if (nonEmptyText(body.error)) return body.error;
    if (nonEmptyText(body.message)) return body.message;
    return `HTTP ${status}`;
  }
  if (typeof data === "string" && data.trim() !== "") return data;
  return `HTTP ${status}`;
}
