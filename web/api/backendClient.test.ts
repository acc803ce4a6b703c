// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ApiClientError } from "./apiClientError";
import { api, backendClient, setSessionToken } from "./backendClient";
import { apiBaseUrl } from "./buildSettings";
import { loadPage } from "./pageLoad";
import { json, noAnswer, stubFetch, text } from "../testing/fetchStub";

vi.mock("./pageLoad", () => ({ loadPage: vi.fn() }));

const REFRESH_URL = `${apiBaseUrl}/auth/refresh`;

beforeEach(() => {
  vi.mocked(loadPage).mockClear();
  backendClient.setAuthToken(null);
});

describe("backend client renewal", () => {
  it("keeps the earlier token in auth_token after a successful renewal", async () => {
    setSessionToken("first");
    localStorage.setItem("refresh_token", "r1");
    const seen = stubFetch((r) => {
      if (r.url === REFRESH_URL) return json(200, { accessToken: "second", refreshToken: "r2" });
      return r.headers.get("Authorization") === "Bearer second" ? json(200, { data: [] }) : text(401, "");
    });

    await expect(api.get("/events/me")).resolves.toEqual({ data: [] });

    const refresh = seen.find((r) => r.url === REFRESH_URL)!;
    expect(refresh.method).toBe("POST");
    expect(refresh.credentials).toBe("include");
    expect(refresh.headers.get("Content-Type")).toBe("application/json");
    expect(refresh.headers.has("Authorization")).toBe(false);
    expect(refresh.body).toBe('{"refreshToken":"r1"}');
    expect(backendClient.getAuthToken()).toBe("second");
    expect(localStorage.getItem("auth_token")).toBe("first");
    expect(localStorage.getItem("refresh_token")).toBe("r2");
    expect(loadPage).not.toHaveBeenCalled();
  });

  it("fails a renewal answered without accessToken: both keys removed, /login loaded", async () => {
    setSessionToken("first");
    localStorage.setItem("refresh_token", "r1");
    const setItem = vi.spyOn(Storage.prototype, "setItem");
    stubFetch((r) => (r.url === REFRESH_URL ? json(200, { refreshToken: "r2" }) : text(401, "")));

    const error = (await api.get("/events/me").catch((e: unknown) => e)) as ApiClientError;

    expect(error).toBeInstanceOf(ApiClientError);
    expect(error.message).toBe("Authentication failed");
    expect(error.status).toBe(401);
    expect(localStorage.getItem("auth_token")).toBeNull();
    expect(localStorage.getItem("refresh_token")).toBeNull();
    expect(loadPage).toHaveBeenCalledWith("/login");
    // The answer's refresh token was kept first, then removed with the session.
    expect(setItem).toHaveBeenCalledWith("refresh_token", "r2");
  });

  it("sends the renewal without a body when no refresh token is stored", async () => {
    const seen = stubFetch((r) => (r.url === REFRESH_URL ? text(401, "") : text(401, "")));
    await expect(api.get("/settings")).rejects.toMatchObject({ message: "Authentication failed" });
    const refresh = seen.find((r) => r.url === REFRESH_URL)!;
    expect(refresh.body).toBeUndefined();
    expect(refresh.headers.get("Content-Type")).toBe("application/json");
    // The cookie is then all that names the session.
    expect(refresh.credentials).toBe("include");
  });

  it.each([
    ["a refused renewal", () => text(500, "down")],
    ["an answer that is not JSON", () => text(200, "<html>")],
    ["no network", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("counts %s as failed", async (_name, answer) => {
    stubFetch((r) => (r.url === REFRESH_URL ? answer() : text(401, "")));
    await expect(api.get("/settings")).rejects.toMatchObject({ message: "Authentication failed" });
    expect(loadPage).toHaveBeenCalledWith("/login");
  });

  it.each<[string, unknown, boolean]>([
    ["both tokens", { accessToken: "second", refreshToken: "r2" }, true],
    ["no refresh token", { accessToken: "second" }, true],
    ["an access token of another type", { accessToken: 7, refreshToken: "r2" }, false],
    ["a null access token", { accessToken: null }, false],
    ["a refresh token of another type", { accessToken: "second", refreshToken: ["r2"] }, false],
    ["a list", [{ accessToken: "second" }], false],
    ["null", null, false],
  ])("reads a renewal answered with %s as renewed: %s", async (_case, answer, renewed) => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    setSessionToken("first");
    stubFetch((r) => {
      if (r.url === REFRESH_URL) return json(200, answer);
      return r.headers.get("Authorization") === "Bearer second" ? json(200, { data: [] }) : text(401, "");
    });
    const outcome = await api.get("/events/me").then(
      () => "renewed",
      (e: unknown) => (e as Error).message,
    );
    expect(outcome).toBe(renewed ? "renewed" : "Authentication failed");
  });

  it("counts a renewal that does not answer within 30 s as failed", async () => {
    vi.useFakeTimers();
    try {
      setSessionToken("first");
      stubFetch((r) => (r.url === REFRESH_URL ? noAnswer(r) : text(401, "")));
      const call = api.get("/settings").catch((e: unknown) => e);
      await vi.advanceTimersByTimeAsync(30_000);
      await expect(call).resolves.toMatchObject({ message: "Authentication failed" });
      expect(loadPage).toHaveBeenCalledWith("/login");
    } finally {
      vi.useRealTimers();
    }
  });

  it("writes and removes the session token", () => {
    setSessionToken("abc");
    expect(localStorage.getItem("auth_token")).toBe("abc");
    expect(backendClient.getAuthToken()).toBe("abc");
    setSessionToken(null);
    expect(localStorage.getItem("auth_token")).toBeNull();
    expect(backendClient.getAuthToken()).toBeNull();
  });
});
