import { randomBytes } from "node:crypto";

/** Long enough that no test or demo run sees a token expire unless it asks for it. */
export const DEFAULT_ACCESS_TTL_MS = 12 * 60 * 60 * 1000;
export const REFRESH_TTL_MS = 30 * 24 * 60 * 60 * 1000;

interface Grant {
  userId: string;
  expiresAt: number;
}

/** Bearer access tokens and refresh tokens; refresh tokens are single-use and replaced on every refresh. */
export class Sessions {
  private readonly access = new Map<string, Grant>();
  private readonly refresh = new Map<string, Grant>();
  accessTtlMs = DEFAULT_ACCESS_TTL_MS;

  constructor(private readonly clock: () => Date) {}

  issue(userId: string): { accessToken: string; refreshToken: string; expiresIn: number } {
    const now = this.clock().getTime();
    const accessToken = `at_${randomBytes(24).toString("base64url")}`;
    const refreshToken = `rt_${randomBytes(32).toString("base64url")}`;
    this.access.set(accessToken, { userId, expiresAt: now + this.accessTtlMs });
    this.refresh.set(refreshToken, { userId, expiresAt: now + REFRESH_TTL_MS });
    return { accessToken, refreshToken, expiresIn: Math.floor(this.accessTtlMs / 1000) };
  }

  /** The account of a live access token. */
  userOfAccess(token: string): string | null {
    const grant = this.access.get(token);
    if (!grant) return null;
    if (grant.expiresAt <= this.clock().getTime()) {
      this.access.delete(token);
      return null;
    }
    return grant.userId;
  }

  /** Takes a refresh token out of circulation and answers its account when it was live. */
  consumeRefresh(token: string): string | null {
    const grant = this.refresh.get(token);
    if (!grant) return null;
    this.refresh.delete(token);
    return grant.expiresAt > this.clock().getTime() ? grant.userId : null;
  }

  revokeAccess(token: string): void {
    this.access.delete(token);
  }

  revokeRefresh(token: string): void {
    this.refresh.delete(token);
  }

  /** Every access token issued so far stops working; refresh tokens stay valid. */
  expireAllAccess(): void {
    this.access.clear();
  }

  clear(): void {
    this.access.clear();
    this.refresh.clear();
    this.accessTtlMs = DEFAULT_ACCESS_TTL_MS;
  }
}

export const LOGIN_MAX_FAILURES = 5;
export const LOGIN_WINDOW_MS = 60_000;

/** Refuses sign-in for an e-mail once it has failed too often within a short window. */
export class LoginThrottle {
  private readonly failures = new Map<string, number[]>();

  constructor(private readonly clock: () => Date) {}

  private recent(email: string): number[] {
    const since = this.clock().getTime() - LOGIN_WINDOW_MS;
    const kept = (this.failures.get(email) ?? []).filter((t) => t > since);
    this.failures.set(email, kept);
    return kept;
  }

  /** Seconds until another attempt is allowed, or 0 when one is allowed now. */
  retryAfterSeconds(email: string): number {
    const recent = this.recent(email);
    if (recent.length < LOGIN_MAX_FAILURES) return 0;
    const oldest = recent[recent.length - LOGIN_MAX_FAILURES] ?? 0;
    return Math.max(1, Math.ceil((oldest + LOGIN_WINDOW_MS - this.clock().getTime()) / 1000));
  }

  recordFailure(email: string): void {
    this.recent(email).push(this.clock().getTime());
  }

  forget(email: string): void {
    this.failures.delete(email);
  }

  clear(): void {
    this.failures.clear();
  }
}
