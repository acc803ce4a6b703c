import { ApiClientError, refusalMessage } from "./apiClientError";

export interface ApiRequestOptions {
  method?: string;
  headers?: HeadersInit;
  /** Sent as JSON, except a multipart form, which is sent as it is. */
  body?: unknown;
  /** False sends no bearer token and never renews it. */
  withAuth?: boolean;
}

export type VerbOptions = Omit<ApiRequestOptions, "method" | "body">;

export interface ApiVerbs {
  get<T = unknown>(path: string, options?: VerbOptions): Promise<T>;
  post<T = unknown>(path: string, body?: unknown, options?: VerbOptions): Promise<T>;
  put<T = unknown>(path: string, body?: unknown, options?: VerbOptions): Promise<T>;
  patch<T = unknown>(path: string, body?: unknown, options?: VerbOptions): Promise<T>;
  delete<T = unknown>(path: string, options?: VerbOptions): Promise<T>;
}

export interface ApiClientOptions {
  /** Renews the access token; true when a new one is held. */
  onRefreshToken?: () => Promise<boolean>;
  /** Runs when a renewal failed or the renewed token was refused too. */
  onRefreshFailed?: () => void;
}

export interface ApiClient {
  apiClient<T = unknown>(path: string, options?: ApiRequestOptions): Promise<T>;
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

export function createApiClient(baseUrl: string, options: ApiClientOptions = {}): ApiClient {
  let authToken: string | null = null;
  let isRefreshing = false;
  let refreshPromise: Promise<boolean> | null = null;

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

  async function apiClient<T = unknown>(path: string, request: ApiRequestOptions = {}): Promise<T> {
    const fullPath = path.startsWith("/") ? path : `/${path}`;
    const url = baseUrl + fullPath;
    const withAuth = request.withAuth ?? true;
    const hasBody = request.body !== undefined;
    const isMultipart = typeof FormData !== "undefined" && request.body instanceof FormData;

    const headers = new Headers(request.headers);
    if (withAuth && authToken) headers.set("Authorization", `Bearer ${authToken}`);
    // A multipart body's content type carries its boundary: the web view sets it.
    if (hasBody && !isMultipart) headers.set("Content-Type", "application/json");

    const init: RequestInit = {
      method: request.method ?? "GET",
      headers,
      credentials: "include",
    };
    if (hasBody) init.body = isMultipart ? (request.body as FormData) : JSON.stringify(request.body);

    let response = await fetch(url, init);

    if (response.status === 401 && withAuth && !fullPath.includes("/auth/")) {
      const renewed = await sharedRefresh();
      if (!renewed) {
        options.onRefreshFailed?.();
        throw new ApiClientError("Authentication failed", 401);
      }
      headers.set("Authorization", `Bearer ${authToken ?? ""}`);
      response = await fetch(url, init);
      if (response.status === 401) {
        options.onRefreshFailed?.();
        throw new ApiClientError("Session expired", 401);
      }
    }

    if (response.status < 200 || response.status > 299) {
      const data = readBody(await response.text());
      throw new ApiClientError(refusalMessage(response.status, data), response.status, data);
    }
    if (response.status === 204) return undefined as T;
    return (await response.json()) as T;
  }

  const api: ApiVerbs = {
    get: (path, opts) => apiClient(path, { ...opts, method: "GET" }),
    post: (path, body, opts) => apiClient(path, { ...opts, method: "POST", body }),
    put: (path, body, opts) => apiClient(path, { ...opts, method: "PUT", body }),
    patch: (path, body, opts) => apiClient(path, { ...opts, method: "PATCH", body }),
    delete: (path, opts) => apiClient(path, { ...opts, method: "DELETE" }),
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
