// @vitest-environment jsdom
import { act, render, renderHook, waitFor } from "@testing-library/react";
import { StrictMode, type ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { ApiClientError } from "./apiClientError";
import { backendClient } from "./backendClient";
import { apiBaseUrl } from "./buildSettings";
import { AuthProvider, useAuth } from "./session";
import { deferred, json, stubFetch, text } from "../testing/fetchStub";

const wrapper = ({ children }: { children: ReactNode }) => (
  <StrictMode>
    <AuthProvider>{children}</AuthProvider>
  </StrictMode>
);

const path = (url: string) => url.slice(apiBaseUrl.length);

beforeEach(() => backendClient.setAuthToken(null));

async function restored() {
  const hook = renderHook(() => useAuth(), { wrapper });
  await waitFor(() => expect(hook.result.current.loading).toBe(false));
  return hook.result;
}

describe("restore at start", () => {
  it("ends signed out at once without a stored token", async () => {
    const seen = stubFetch(() => json(200, {}));
    const session = await restored();
    expect(session.current.user).toBeNull();
    expect(seen).toHaveLength(0);
  });

  it("restores a photographer once, also under StrictMode", async () => {
    localStorage.setItem("auth_token", "tok");
    const seen = stubFetch(() => json(200, { user: { role: "admin", email: "ana@x.es" } }));
    const session = await restored();
    expect(session.current.user).toEqual({ role: "admin", email: "ana@x.es" });
    expect(seen.map((r) => [r.method, path(r.url), r.headers.get("Authorization")])).toEqual([
      ["GET", "/auth/me", "Bearer tok"],
    ]);
  });

  it("refuses a customer token: notice set, refresh token removed, no sign-out call", async () => {
    localStorage.setItem("auth_token", "tok");
    localStorage.setItem("refresh_token", "ref");
    const seen = stubFetch(() => json(200, { user: { role: "customer", email: "c@x.es" } }));
    const session = await restored();
    expect(session.current.user).toBeNull();
    expect(session.current.sessionNotice).toMatch(/^Esta cuenta es de comprador\./);
    expect(localStorage.getItem("auth_token")).toBeNull();
    expect(localStorage.getItem("refresh_token")).toBeNull();
    expect(backendClient.getAuthToken()).toBeNull();
    expect(seen.map((r) => path(r.url))).toEqual(["/auth/me"]);

    act(() => session.current.clearSessionNotice());
    expect(session.current.sessionNotice).toBeNull();
  });

  it.each([
    ["an expired token", () => json(401, { error: "expired" })],
    ["an answer without user", () => json(200, {})],
    ["no network", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("ends signed out on %s, keeping the refresh token, without renewing", async (_name, answer) => {
    localStorage.setItem("auth_token", "old");
    localStorage.setItem("refresh_token", "ref");
    const seen = stubFetch(answer);
    const session = await restored();
    expect(session.current.user).toBeNull();
    expect(session.current.sessionNotice).toBeNull();
    expect(localStorage.getItem("auth_token")).toBeNull();
    expect(localStorage.getItem("refresh_token")).toBe("ref");
    expect(seen.map((r) => path(r.url))).toEqual(["/auth/me"]);
  });
});

describe("a restore answered after a sign-in or sign-out", () => {
  const photographer = { role: "admin", email: "ana@x.es" };
  const stale = () => ({ user: { role: "superuser", email: "old@x.es" } });

  it.each([
    ["a refusal", () => json(401, { error: "expired" })],
    ["another user", () => json(200, stale())],
    ["a customer", () => json(200, { user: { role: "customer", email: "c@x.es" } })],
    ["no network", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("is ignored when it brings %s after a sign-in", async (_name, lateAnswer) => {
    localStorage.setItem("auth_token", "old");
    localStorage.setItem("refresh_token", "old-ref");
    const me = deferred();
    stubFetch(async (r) => {
      if (path(r.url) !== "/auth/me")
        return json(200, { accessToken: "new", refreshToken: "new-ref", user: photographer });
      await me.promise;
      return lateAnswer();
    });
    const session = renderHook(() => useAuth(), { wrapper }).result;

    await act(() => session.current.login(photographer.email, "pw"));
    await act(async () => me.resolve());
    await waitFor(() => expect(session.current.loading).toBe(false));

    expect(session.current.user).toEqual(photographer);
    expect(session.current.sessionNotice).toBeNull();
    expect(backendClient.getAuthToken()).toBe("new");
    expect(localStorage.getItem("auth_token")).toBe("new");
    expect(localStorage.getItem("refresh_token")).toBe("new-ref");
  });

  it("is ignored when it brings a user after a sign-out", async () => {
    localStorage.setItem("auth_token", "old");
    const me = deferred();
    stubFetch(async (r) => {
      if (path(r.url) !== "/auth/me") return text(204, "");
      await me.promise;
      return json(200, stale());
    });
    const session = renderHook(() => useAuth(), { wrapper }).result;

    await act(() => session.current.logout());
    await act(async () => me.resolve());
    await waitFor(() => expect(session.current.loading).toBe(false));

    expect(session.current.user).toBeNull();
    expect(backendClient.getAuthToken()).toBeNull();
    expect(localStorage.getItem("auth_token")).toBeNull();
  });
});

describe("login and logout", () => {
  it("signs in, keeping both tokens", async () => {
    const seen = stubFetch(() =>
      json(200, { accessToken: "a1", refreshToken: "r1", user: { role: "superuser", email: "op@x.es" } }),
    );
    const session = await restored();
    let user: unknown;
    await act(async () => {
      user = await session.current.login("op@x.es", "pw");
    });
    expect(user).toEqual({ role: "superuser", email: "op@x.es" });
    expect(session.current.user).toEqual(user);
    expect(localStorage.getItem("auth_token")).toBe("a1");
    expect(localStorage.getItem("refresh_token")).toBe("r1");
    expect(seen[0].body).toBe('{"email":"op@x.es","password":"pw"}');
  });

  it("keeps the stored refresh token when the answer has none", async () => {
    localStorage.setItem("refresh_token", "kept");
    stubFetch(() => json(200, { accessToken: "a1", user: { role: "admin", email: "a@x.es" } }));
    const session = await restored();
    await act(() => session.current.login("a@x.es", "pw"));
    expect(localStorage.getItem("refresh_token")).toBe("kept");
  });

  it("fails a wrong password with status 401 and makes no renewal", async () => {
    const seen = stubFetch(() => json(401, { error: "Invalid credentials" }));
    const session = await restored();
    const error = await session.current.login("a@x.es", "bad").catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiClientError);
    expect((error as ApiClientError).status).toBe(401);
    expect(seen.map((r) => path(r.url))).toEqual(["/auth/login"]);
  });

  it("clears the session even when the service cannot be reached", async () => {
    localStorage.setItem("auth_token", "tok");
    localStorage.setItem("refresh_token", "ref");
    let online = true;
    const seen = stubFetch(() =>
      online ? json(200, { user: { role: "admin", email: "a@x.es" } }) : Promise.reject(new TypeError("offline")),
    );
    const session = await restored();
    expect(session.current.user).not.toBeNull();
    online = false;
    await act(() => session.current.logout());
    expect(session.current.user).toBeNull();
    expect(localStorage.getItem("auth_token")).toBeNull();
    expect(localStorage.getItem("refresh_token")).toBeNull();
    expect(backendClient.getAuthToken()).toBeNull();
    expect(seen.map((r) => [r.method, path(r.url), r.body])).toEqual([
      ["GET", "/auth/me", undefined],
      ["POST", "/auth/logout", undefined],
    ]);
  });

  it("refuses to be used outside the provider", () => {
    const Probe = () => {
      useAuth();
      return null;
    };
    const quiet = console.error;
    console.error = () => {};
    try {
      expect(() => render(<Probe />)).toThrow("useAuth must be used within AuthProvider");
    } finally {
      console.error = quiet;
    }
  });
});
