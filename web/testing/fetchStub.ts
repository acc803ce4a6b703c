import { vi } from "vitest";

export interface SeenRequest {
  url: string;
  method: string;
  headers: Headers;
  body: BodyInit | null | undefined;
  credentials: RequestCredentials | undefined;
  signal: AbortSignal | null | undefined;
}

export type FetchHandler = (request: SeenRequest) => Response | Promise<Response>;

/** Replaces fetch for one test; every request is recorded in the order it went out. */
export function stubFetch(handler: FetchHandler): SeenRequest[] {
  const seen: SeenRequest[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
      const request: SeenRequest = {
        url: String(input),
        method: init.method ?? "GET",
        headers: new Headers(init.headers),
        body: init.body,
        credentials: init.credentials,
        signal: init.signal,
      };
      seen.push(request);
      return handler(request);
    }),
  );
  return seen;
}

export function json(status: number, value: unknown, headers: Record<string, string> = {}): Response {
  return new Response(JSON.stringify(value), {
    status,
    headers: { "Content-Type": "application/json", ...headers },
  });
}

export function text(status: number, body: string, contentType = "text/plain"): Response {
  return new Response(status === 204 ? null : body, { status, headers: { "Content-Type": contentType } });
}

/** A promise settled from outside, to hold an answer back until a test releases it. */
export function deferred<T = void>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((settle, fail) => {
    resolve = settle;
    reject = fail;
  });
  return { promise, resolve, reject };
}

/** An answer that never comes: the request waits until it is aborted, and then fails as fetch does. */
export function noAnswer(request: SeenRequest): Promise<Response> {
  return new Promise((_resolve, reject) => {
    request.signal?.addEventListener("abort", () =>
      reject(new DOMException("The operation was aborted.", "AbortError")),
    );
  });
}
