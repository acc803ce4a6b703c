import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { SEED_ACCOUNTS } from "./seed.ts";
import { Harness } from "./test-support/harness.ts";

let h: Harness;
beforeAll(async () => {
  h = await Harness.start();
});
beforeEach(() => {
  h.reset();
});
afterAll(() => h.close());

const photographer = SEED_ACCOUNTS.photographer;

function signIn(email: string, password: string) {
  return h.call("POST", "/api/auth/login", { json: { email, password } });
}

describe("sign-in", () => {
  it("answers the tokens and sets the refresh token as an HttpOnly cookie for the auth paths", async () => {
    const res = await signIn(photographer.email, photographer.password);
    expect(res.status).toBe(200);
    const body = res.body as { refreshToken: string; user: Record<string, unknown> };
    expect(body.user).toMatchObject({ email: photographer.email, role: "admin" });
    expect(body.user).not.toHaveProperty("password");
    const cookie = res.headers.get("set-cookie") ?? "";
    expect(cookie).toContain(`brisalen_refresh=${body.refreshToken}`);
    expect(cookie).toMatch(/HttpOnly/);
    expect(cookie).toMatch(/Path=\/api\/auth/);
  });

  it.each([
    ["a wrong password", photographer.email, "nope"],
    ["an unknown e-mail", "nadie@brisalen.test", photographer.password],
    ["an account that has no password", "carlos.mendez@example.com", ""],
  ])("refuses %s with 401 and an error body", async (_case, email, password) => {
    const res = await signIn(email, password);
    expect(res.status).toBe(401);
    expect(res.body).toMatchObject({ error: "Email o contraseña incorrectos", code: "INVALID_CREDENTIALS" });
  });

  it("answers 429 after five failures in a short time, even for the right password, with Retry-After", async () => {
    for (let i = 0; i < 5; i++) expect((await signIn(photographer.email, "mal")).status).toBe(401);
    const res = await signIn(photographer.email, photographer.password);
    expect(res.status).toBe(429);
    expect(res.body).toMatchObject({ code: "TOO_MANY_ATTEMPTS" });
    expect(Number(res.headers.get("retry-after"))).toBeGreaterThan(0);
    // Another e-mail is not held back by these failures.
    expect((await signIn(SEED_ACCOUNTS.operator.email, SEED_ACCOUNTS.operator.password)).status).toBe(200);
  });

  it("forgets earlier failures after a successful sign-in", async () => {
    for (let i = 0; i < 4; i++) await signIn(photographer.email, "mal");
    expect((await signIn(photographer.email, photographer.password)).status).toBe(200);
    for (let i = 0; i < 4; i++) await signIn(photographer.email, "mal");
    expect((await signIn(photographer.email, "mal")).status).toBe(401);
  });

  it("signs a customer in, but refuses it every panel route", async () => {
    const { accessToken } = await h.login("customer");
    expect((await h.call("GET", "/api/auth/me", { token: accessToken })).body).toMatchObject({
      user: { role: "customer" },
    });
    for (const path of ["/api/events/me?pageSize=100", "/api/settings", "/api/plans/quota/me"]) {
      expect((await h.call("GET", path, { token: accessToken })).status, path).toBe(403);
    }
  });

  it("keeps operator routes from photographers", async () => {
    const { accessToken } = await h.login("photographer");
    for (const path of ["/api/events/admin/list?pageSize=100", `/api/users/${SEED_ACCOUNTS.overQuota.id}/quota`]) {
      expect((await h.call("GET", path, { token: accessToken })).status, path).toBe(403);
    }
  });
});

describe("token refresh", () => {
  it("renews an expired access token from the refresh token in the body, once per refresh token", async () => {
    const session = await h.login("photographer");
    await h.control("POST", "/tokens", { expireAll: true });
    expect((await h.call("GET", "/api/events/me?pageSize=100", { token: session.accessToken })).status).toBe(401);

    const renewed = await h.call("POST", "/api/auth/refresh", { json: { refreshToken: session.refreshToken } });
    expect(renewed.status).toBe(200);
    const { accessToken, refreshToken } = renewed.body as { accessToken: string; refreshToken: string };
    expect(refreshToken).not.toBe(session.refreshToken);
    expect(renewed.headers.get("set-cookie")).toContain(`brisalen_refresh=${refreshToken}`);
    expect((await h.call("GET", "/api/events/me?pageSize=100", { token: accessToken })).status).toBe(200);

    const replay = await h.call("POST", "/api/auth/refresh", { json: { refreshToken: session.refreshToken } });
    expect(replay.status).toBe(401);
  });

  it("renews from the cookie alone when the call has no body", async () => {
    const session = await h.login("photographer");
    const res = await h.call("POST", "/api/auth/refresh", {
      headers: { "Content-Type": "application/json", Cookie: session.cookie },
    });
    expect(res.status).toBe(200);
    expect((res.body as { accessToken: string }).accessToken).toMatch(/^at_/);
  });

  it("refuses a refresh with no token at all and clears the cookie", async () => {
    const res = await h.call("POST", "/api/auth/refresh", { headers: { "Content-Type": "application/json" } });
    expect(res.status).toBe(401);
    expect(res.headers.get("set-cookie")).toMatch(/brisalen_refresh=;.*Max-Age=0/);
  });

  it("lets tokens expire on their own when a test shortens their lifetime", async () => {
    await h.control("POST", "/tokens", { accessTtlSeconds: 1 });
    const { accessToken } = await h.login("photographer");
    expect((await h.call("GET", "/api/auth/me", { token: accessToken })).status).toBe(200);
    await new Promise((resolve) => setTimeout(resolve, 1100));
    expect((await h.call("GET", "/api/auth/me", { token: accessToken })).status).toBe(401);
  });

  it("ends the session on sign-out: access token, body token and cookie token all stop working", async () => {
    const session = await h.login("photographer");
    const out = await h.call("POST", "/api/auth/logout", {
      token: session.accessToken,
      headers: { Cookie: session.cookie },
    });
    expect(out.status).toBe(204);
    expect(out.headers.get("set-cookie")).toMatch(/Max-Age=0/);
    expect((await h.call("GET", "/api/auth/me", { token: session.accessToken })).status).toBe(401);
    expect((await h.call("POST", "/api/auth/refresh", { json: { refreshToken: session.refreshToken } })).status).toBe(
      401,
    );
  });
});
