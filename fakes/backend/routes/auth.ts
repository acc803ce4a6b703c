import { timingSafeEqual, createHash } from "node:crypto";
import { parseCookies, serializeCookie } from "../http/cookies.ts";
import { jsonObject, optionalText, text } from "../http/fields.ts";
import { ApiFailure, noContent, ok, refusals } from "../http/reply.ts";
import type { UserRecord } from "../domain/records.ts";
import { REFRESH_TTL_MS } from "../domain/sessions.ts";
import { guardedRoute, publicRoute, type BackendRoute, type Ctx } from "./define.ts";

export const REFRESH_COOKIE = "brisalen_refresh";
const COOKIE_PATH = "/api/auth";

/** The account record as the service answers it (`SessionUser`); never the password. */
export function sessionUserView(user: UserRecord) {
  return {
    id: user.id,
    email: user.email,
    role: user.role,
    firstName: user.firstName,
    lastName: user.lastName,
    isActive: user.isActive,
  };
}

function samePassword(given: string, stored: string): boolean {
  const a = createHash("sha256").update(given).digest();
  const b = createHash("sha256").update(stored).digest();
  return timingSafeEqual(a, b);
}

function refreshCookie(token: string): string {
  return serializeCookie(REFRESH_COOKIE, token, {
    path: COOKIE_PATH,
    maxAgeSeconds: REFRESH_TTL_MS / 1000,
    httpOnly: true,
  });
}

function clearedRefreshCookie(): string {
  return serializeCookie(REFRESH_COOKIE, "", { path: COOKIE_PATH, maxAgeSeconds: 0, httpOnly: true });
}

function login(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const email = text(body, "email");
  const password = text(body, "password");
  const { store, throttle, sessions } = ctx.services;
  const key = email.trim().toLowerCase();
  const wait = throttle.retryAfterSeconds(key);
  if (wait > 0) {
    throw new ApiFailure(
      429,
      "TOO_MANY_ATTEMPTS",
      "Demasiados intentos. Espera unos minutos.",
      "Too many failed sign-in attempts",
      { "Retry-After": String(wait) },
    );
  }
  const user = store.userByEmail(email);
  if (!user || user.password === null || !samePassword(password, user.password)) {
    throttle.recordFailure(key);
    throw refusals.unauthorized("Email o contraseña incorrectos", "INVALID_CREDENTIALS");
  }
  if (!user.isActive) throw refusals.forbidden("Esta cuenta está desactivada", "ACCOUNT_DISABLED");
  throttle.forget(key);
  const tokens = sessions.issue(user.id);
  return {
    ...ok({ ...tokens, user: sessionUserView(user) }),
    headers: { "Set-Cookie": refreshCookie(tokens.refreshToken) },
  };
}

/** The refresh token of the body when one is sent, else the one of the cookie. */
function presentedRefreshToken(ctx: Ctx): string | null {
  const fromBody = optionalText(jsonObject(ctx.body), "refreshToken");
  if (fromBody) return fromBody;
  const cookie = ctx.headers.cookie;
  return parseCookies(typeof cookie === "string" ? cookie : undefined).get(REFRESH_COOKIE) || null;
}

function refresh(ctx: Ctx) {
  const { store, sessions } = ctx.services;
  const token = presentedRefreshToken(ctx);
  const userId = token ? sessions.consumeRefresh(token) : null;
  const user = userId ? store.users.get(userId) : undefined;
  if (!user || !user.isActive) {
    const failure = refusals.unauthorized("La sesión ha caducado", "INVALID_REFRESH_TOKEN");
    failure.headers["Set-Cookie"] = clearedRefreshCookie();
    throw failure;
  }
  const tokens = sessions.issue(user.id);
  return {
    ...ok({ accessToken: tokens.accessToken, refreshToken: tokens.refreshToken, expiresIn: tokens.expiresIn }),
    headers: { "Set-Cookie": refreshCookie(tokens.refreshToken) },
  };
}

/** Ends whatever session the call names, by token, body or cookie; never fails. */
function logout(ctx: Ctx) {
  const { sessions } = ctx.services;
  if (ctx.bearer) sessions.revokeAccess(ctx.bearer);
  const body = ctx.body.kind === "json" ? ctx.body.value : null;
  const fromBody =
    typeof body === "object" && body !== null ? (body as Record<string, unknown>).refreshToken : undefined;
  if (typeof fromBody === "string") sessions.revokeRefresh(fromBody);
  const cookie = ctx.headers.cookie;
  const fromCookie = parseCookies(typeof cookie === "string" ? cookie : undefined).get(REFRESH_COOKIE);
  if (fromCookie) sessions.revokeRefresh(fromCookie);
  return { ...noContent(), headers: { "Set-Cookie": clearedRefreshCookie() } };
}

export const authRoutes: BackendRoute[] = [
  guardedRoute("GET", "/api/auth/me", "session", (_ctx, user) => ok({ user: sessionUserView(user) })),
  publicRoute("POST", "/api/auth/login", login),
  publicRoute("POST", "/api/auth/logout", logout),
  publicRoute("POST", "/api/auth/refresh", refresh),
];
