import { ApiClientError } from "./apiClientError";

/**
 * How long one request to the back end may take, its answer's body included. The registration of a whole batch and
 * the image uploads carry much more than any other call.
 */
export const TIME_LIMITS = { standard: 30_000, long: 120_000 } as const;

export type TimeLimit = keyof typeof TIME_LIMITS;

/** What a request past its limit fails with; the screens report it as that call's own failure. */
export const LATE_ANSWER = "El servidor no respondió a tiempo";

export interface Exchange {
  status: number;
  ok: boolean;
  /** The whole body as text; empty for none. */
  text: string;
}

/**
 * One request and its whole answer within `limitMs`. Past the limit the request is aborted and fails with
 * `LATE_ANSWER` (status 0: no answer came); any other failure of the request passes through unchanged.
 */
export async function exchangeWithin(url: string, init: RequestInit, limitMs: number): Promise<Exchange> {
  const controller = new AbortController();
  let late = false;
  const timer = setTimeout(() => {
    late = true;
    controller.abort();
  }, limitMs);
  try {
    const response = await fetch(url, { ...init, signal: controller.signal });
    const text = await response.text();
    return { status: response.status, ok: response.ok, text };
  } catch (error) {
    if (late) throw new ApiClientError(LATE_ANSWER, 0);
    throw error;
  } finally {
    clearTimeout(timer);
  }
}
