import { parseAnswer } from "./answerReading";
import { createApiClient } from "./apiClient";
import { apiBaseUrl } from "./buildSettings";
import { announceSessionChange } from "./sessionChanges";
import { endSession } from "./sessionEnd";
import { refreshResponseSchema } from "./records";
import { exchangeWithin, TIME_LIMITS } from "./timeLimits";
import { AUTH_TOKEN_KEY, REFRESH_TOKEN_KEY, readStored, writeStored } from "./tokenStorage";

/**
 * Renews the access token. Made directly, not through the client, so that it is never
 * renewed or sent again itself. The new access token lives in memory only. A renewal past
 * its time limit, or answered in another form, has failed.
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
    const response = await exchangeWithin(`${apiBaseUrl}/auth/refresh`, init, TIME_LIMITS.standard);
    if (!response.ok) return false;
    const read = parseAnswer(refreshResponseSchema, JSON.parse(response.text), "POST /auth/refresh");
    if (!read.ok) return false;
    const { accessToken, refreshToken } = read.value;
    if (refreshToken) writeStored(REFRESH_TOKEN_KEY, refreshToken);
    if (!accessToken) return false;
    backendClient.setAuthToken(accessToken);
    return true;
  } catch {
    return false;
  }
}

export function onRefreshFailed(): void {
  writeStored(AUTH_TOKEN_KEY, null);
  writeStored(REFRESH_TOKEN_KEY, null);
  endSession();
}

/** The page's one client of the back-end service. */
export const backendClient = createApiClient(apiBaseUrl, { onRefreshToken, onRefreshFailed });

export const api = backendClient.api;

/**
 * The token a direct call sends: the client's own, which a renewal replaces in memory only, else the stored one. The
 * stored token alone would be the expired one after a renewal.
 */
export function currentAccessToken(): string | null {
  return backendClient.getAuthToken() ?? readStored(AUTH_TOKEN_KEY);
}

/** Sets the client's token and keeps it as the stored session token ("auth_token"). */
export function setSessionToken(token: string | null | undefined): void {
  backendClient.setAuthToken(token);
  writeStored(AUTH_TOKEN_KEY, token ?? null);
  announceSessionChange();
}
