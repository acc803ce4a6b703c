import type { IncomingHttpHeaders } from "node:http";

const APP_ORIGIN = "app://localhost";
const LOOPBACK_ORIGIN = /^http:\/\/(127\.0\.0\.1|localhost)(:\d{1,5})?$/;

export const ALLOWED_METHODS = "GET, POST, PUT, PATCH, DELETE, OPTIONS";
export const ALLOWED_HEADERS = "Authorization, Content-Type, Accept, X-Requested-With";

/** The application's own page and the UI suites' pages served from this machine. */
export function isAllowedOrigin(origin: string | undefined): origin is string {
  return origin !== undefined && (origin === APP_ORIGIN || LOOPBACK_ORIGIN.test(origin));
}

/** Headers that let the page read an answer and send its cookies; none for a foreign or missing origin. */
export function corsHeaders(headers: IncomingHttpHeaders): Record<string, string> {
  const origin = headers.origin;
  if (!isAllowedOrigin(origin)) return { Vary: "Origin" };
  return {
    "Access-Control-Allow-Origin": origin,
    "Access-Control-Allow-Credentials": "true",
    "Access-Control-Expose-Headers": "Retry-After",
    Vary: "Origin",
  };
}

export function isPreflight(method: string, headers: IncomingHttpHeaders): boolean {
  return method === "OPTIONS" && headers["access-control-request-method"] !== undefined;
}

export function preflightHeaders(headers: IncomingHttpHeaders): Record<string, string> | null {
  if (!isAllowedOrigin(headers.origin)) return null;
  return {
    ...corsHeaders(headers),
    "Access-Control-Allow-Methods": ALLOWED_METHODS,
    "Access-Control-Allow-Headers": ALLOWED_HEADERS,
    "Access-Control-Max-Age": "600",
  };
}
