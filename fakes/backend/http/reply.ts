/** What a handler answers; the dispatcher turns it into bytes on the wire. */
export interface Reply {
  status: number;
  headers?: Record<string, string | string[]>;
  json?: unknown;
  raw?: { bytes: Buffer; contentType: string };
}

/** The service's refusal body: `error` for the user, `message` for developers, `code` for the interface's tests. */
export interface ApiErrorBody {
  error: string;
  message: string;
  code: string;
}

/** A refusal raised anywhere inside a handler; the dispatcher answers it with its status and body. */
export class ApiFailure extends Error {
  readonly status: number;
  readonly body: ApiErrorBody;
  readonly headers: Record<string, string>;

  constructor(status: number, code: string, error: string, message = error, headers: Record<string, string> = {}) {
    super(message);
    this.status = status;
    this.body = { error, message, code };
    this.headers = headers;
  }
}

export function ok(json: unknown, status = 200): Reply {
  return { status, json };
}

export function created(json: unknown): Reply {
  return { status: 201, json };
}

export function noContent(): Reply {
  return { status: 204 };
}

export const refusals = {
  badRequest: (error: string, code = "VALIDATION_ERROR") => new ApiFailure(400, code, error),
  unauthorized: (error = "Sesión no válida o caducada", code = "UNAUTHORIZED") => new ApiFailure(401, code, error),
  forbidden: (error = "No tienes permiso para esta acción", code = "FORBIDDEN") => new ApiFailure(403, code, error),
  notFound: (what: string) => new ApiFailure(404, "NOT_FOUND", `${what} no encontrado`),
  conflict: (error: string, code: string, message = error) => new ApiFailure(409, code, error, message),
};
