import type { z } from "zod";
import { readAnswer, UNEXPECTED_ANSWER, type AnswerSchema } from "./answerReading";
import { ApiClientError, refusalMessage } from "./apiClientError";
import { hasDotSegment } from "./requestPaths";
import { exchangeWithin, TIME_LIMITS, type TimeLimit } from "./timeLimits";

export interface ApiRequestOptions {
  method?: string;
  headers?: HeadersInit;
  /** Sent as JSON, except a multipart form, which is sent as it is. */
  body?: unknown;
  /** False sends no bearer token and never renews it. */
  withAuth?: boolean;
  /** The schema the answer is read through; without one the answer is handed on unread (a call that ignores it). */
  answer?: AnswerSchema;
  /** "long" for the registration of a batch and the image uploads; "standard" when absent. */
  timeLimit?: TimeLimit;
}

export type VerbOptions = Omit<ApiRequestOptions, "method" | "body">;

/** What a call resolves with: its schema's reading of the answer, or the answer unread. */
export type AnswerOf<O> = O extends { answer: infer S extends AnswerSchema } ? z.output<S> : unknown;

export interface ApiVerbs {
  get<O extends VerbOptions = VerbOptions>(path: string, options?: O): Promise<AnswerOf<O>>;
  post<O extends VerbOptions = VerbOptions>(path: string, body?: unknown, options?: O): Promise<AnswerOf<O>>;
  put<O extends VerbOptions = VerbOptions>(path: string, body?: unknown, options?: O): Promise<AnswerOf<O>>;
  patch<O extends VerbOptions = VerbOptions>(path: string, body?: unknown, options?: O): Promise<AnswerOf<O>>;
  delete<O extends VerbOptions = VerbOptions>(path: string, options?: O): Promise<AnswerOf<O>>;
}

export interface ApiClientOptions {
  /** Renews the access token; true when a new one is held. */
  onRefreshToken?: () => Promise<boolean>;
  /** Runs when a renewal failed or the renewed token was refused too. */
  onRefreshFailed?: () => void;
  /** Milliseconds one request may take, by kind; tests shorten them. */
  timeLimits?: Partial<Record<TimeLimit, number>>;
}

export interface ApiClient {
  apiClient<O extends ApiRequestOptions = ApiRequestOptions>(path: string, options?: O): Promise<AnswerOf<O>>;
  api: ApiVerbs;
  setAuthToken(token: string | null | undefined): void;
  getAuthToken(): string | null;
}

function readBody(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return text;
  }
}

/**
 * A successful body as JSON. One that is not JSON fails the call with the parse error, or, for a call that reads its
 * answer, as an unexpected answer.
 */
function successValue(text: string, where: string, read: boolean, status: number): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch (error) {
    if (!read) throw error;
    console.warn(`${UNEXPECTED_ANSWER} en ${where}: $ (no es JSON)`);
    throw new ApiClientError(UNEXPECTED_ANSWER, status);
  }
}

export function createApiClient(baseUrl: string, options: ApiClientOptions = {}): ApiClient {
  let authToken: string | null = null;
  let isRefreshing = false;
  let refreshPromise: Promise<boolean> | null = null;
  const limits = { ...TIME_LIMITS, ...options.timeLimits };

  // Every caller that meets a 401 while a renewal runs waits for that same renewal.
  function sharedRefresh(): Promise<boolean> {
    if (isRefreshing && refreshPromise) return refreshPromise;
    isRefreshing = true;
    refreshPromise = (async () => {
      try {
        return options.onRefreshToken ? await options.onRefreshToken() : false;
      } catch {
        return false;
      } finally {
        isRefreshing = false;
        refreshPromise = null;
      }
    })();
    return refreshPromise;
  }

  async function apiClient<O extends ApiRequestOptions = ApiRequestOptions>(
    path: string,
    request?: O,
  ): Promise<AnswerOf<O>> {
    const call: ApiRequestOptions = request ?? {};
    const fullPath = path.startsWith("/") ? path : `/${path}`;
    const method = call.method ?? "GET";
    const where = `${method} ${fullPath}`;
    // The address parser would resolve such a segment and send the call to another route.
    if (hasDotSegment(fullPath)) throw new ApiClientError("Invalid request path", 0);
    const url = baseUrl + fullPath;
    const withAuth = call.withAuth ?? true;
    const hasBody = call.body !== undefined;
    const isMultipart = typeof FormData !== "undefined" && call.body instanceof FormData;
    const limitMs = limits[call.timeLimit ?? "standard"];

    const headers = new Headers(call.headers);
    if (withAuth && authToken) headers.set("Authorization", `Bearer ${authToken}`);
    // A multipart body's content type carries its boundary: the web view sets it.
    if (hasBody && !isMultipart) headers.set("Content-Type", "application/json");

    const init: RequestInit = { method, headers, credentials: "include" };
    if (hasBody) init.body = isMultipart ? (call.body as FormData) : JSON.stringify(call.body);

    let response = await exchangeWithin(url, init, limitMs);

    if (response.status === 401 && withAuth && !fullPath.includes("/auth/")) {
      const renewed = await sharedRefresh();
      if (!renewed) {
        options.onRefreshFailed?.();
        throw new ApiClientError("Authentication failed", 401);
      }
      headers.set("Authorization", `Bearer ${authToken ?? ""}`);
      response = await exchangeWithin(url, init, limitMs);
      if (response.status === 401) {
        options.onRefreshFailed?.();
        throw new ApiClientError("Session expired", 401);
      }
    }

    if (response.status < 200 || response.status > 299) {
      const data = readBody(response.text);
      throw new ApiClientError(refusalMessage(response.status, data), response.status, data);
    }
    const value =
      response.status === 204 ? undefined : successValue(response.text, where, !!call.answer, response.status);
    if (!call.answer) return value as AnswerOf<O>;
    return readAnswer(call.answer, value, where, response.status) as AnswerOf<O>;
  }

  const verb =
    (method: string) =>
    <O extends VerbOptions>(path: string, body?: unknown, opts?: O): Promise<AnswerOf<O>> =>
      apiClient(path, { ...opts, method, body }) as Promise<AnswerOf<O>>;

  const api: ApiVerbs = {
    get: (path, opts) => verb("GET")(path, undefined, opts),
    post: (path, body, opts) => verb("POST")(path, body, opts),
    put: (path, body, opts) => verb("PUT")(path, body, opts),
    patch: (path, body, opts) => verb("PATCH")(path, body, opts),
    delete: (path, opts) => verb("DELETE")(path, undefined, opts),
  };

  return {
    apiClient,
    api,
    setAuthToken(token) {
      authToken = token ?? null;
    },
    getAuthToken: () => authToken,
  };
}
