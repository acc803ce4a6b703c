import { createApiClient } from "./apiClient";
import { apiBaseUrl } from "./buildSettings";
import { loadPage } from "./pageLoad";
import { announceSessionChange } from "./sessionChanges";
import type { RefreshResponse } from "./records";
import { AUTH_TOKEN_KEY, REFRESH_TOKEN_KEY, readStored, writeStored } from "./tokenStorage";

function nonEmptyText(value: unknown): value is string {
  return typeof value === "string" && value.length > 0;
}

/**
 * Renews the access token. Made directly, not through the client, so that it is never
 * renewed or sent again itself. The new access token lives in memory only.
 */
export async function onRefreshToken(): Promise<boolean> {
  try {
    const stored = readStored(REFRESH_TOKEN_KEY);
    const init: RequestInit = {
      method: "POST",
      credentials: "include",
      headers: { "Content-Type": "application/json" },
    };
    if (stored !== null) init.body = JSON.stringify({ refreshToken: stored });
    const response = await fetch(`${apiBaseUrl}/auth/refresh`, init);
    if (!response.ok) return false;
    const answer = (await response.json()) as RefreshResponse | null;
    if (nonEmptyText(answer?.refreshToken)) writeStored(REFRESH_TOKEN_KEY, answer.refreshToken);
    if (!nonEmptyText(answer?.accessToken)) return false;
    backendClient.setAuthToken(answer.accessToken);
    return true;
  } catch {
    return false;
  }
}

export function onRefreshFailed(): void {
  writeStored(AUTH_TOKEN_KEY, null);
  writeStored(REFRESH_TOKEN_KEY, null);
  loadPage("/login");
}

/** The page's one client of the back-end service. */
export const backendClient = createApiClient(apiBaseUrl, { onRefreshToken, onRefreshFailed });

export const api = backendClient.api;

/** Sets the client's token and keeps it as the stored session token ("auth_token"). */
export function setSessionToken(token: string | null | undefined): void {
  backendClient.setAuthToken(token);
  writeStored(AUTH_TOKEN_KEY, token ?? null);
  announceSessionChange();
}
