import { describe, expect, it, vi } from "vitest";
import { createApiClient } from "./apiClient";
import { ApiClientError } from "./apiClientError";
import { deferred, json, stubFetch, text } from "../testing/fetchStub";

const BASE = "https://api.test/api";

describe("request", () => {
  it("reaches the same address with and without the leading slash", async () => {
    const seen = stubFetch(() => json(200, { data: [] }));
    const { api } = createApiClient(BASE);
    await api.get("events/me");
    await api.get("/events/me");
    expect(seen.map((r) => r.url)).toEqual([`${BASE}/events/me`, `${BASE}/events/me`]);
  });

  it("sends JSON bodies as JSON and multipart bodies unchanged, without a content type", async () => {
    const seen = stubFetch(() => json(200, {}));
    const { api } = createApiClient(BASE);
    await api.post("/events", { title: "Maratón" });
    const form = new FormData();
    form.append("file", new Blob(["x"], { type: "image/png" }), "cover.png");
    await api.post("/events/1/cover-image", form, { headers: { "Content-Type": "text/plain" } });
    await api.get("/events/me");

    expect(seen[0].headers.get("Content-Type")).toBe("application/json");
    expect(seen[0].body).toBe('{"title":"Maratón"}');
    expect(seen[1].body).toBe(form);
    expect(seen[1].headers.get("Content-Type")).toBe("text/plain");
    expect(seen[2].headers.has("Content-Type")).toBe(false);
    expect(seen[2].body).toBeUndefined();
  });

  it("sends the bearer token over the caller's header, and none without auth", async () => {
    const seen = stubFetch(() => json(200, {}));
    const client = createApiClient(BASE);
    client.setAuthToken("t1");
    await client.api.get("/settings", { headers: { authorization: "Bearer other", "X-Extra": "1" } });
    await client.api.get("/settings", { withAuth: false });
    expect(seen[0].headers.get("Authorization")).toBe("Bearer t1");
    expect(seen[0].headers.get("X-Extra")).toBe("1");
    expect(seen[1].headers.has("Authorization")).toBe(false);
    expect(client.getAuthToken()).toBe("t1");
  });

  it("ends a 204 with nothing and fails a non-JSON success with the parse error", async () => {
    stubFetch((r) => (r.url.endsWith("/empty") ? text(204, "") : text(200, "<html>")));
    const { api } = createApiClient(BASE);
    await expect(api.delete("/empty")).resolves.toBeUndefined();
    const error = await api.get("/html").catch((e: unknown) => e);
    expect(error).toBeInstanceOf(SyntaxError);
  });

  it("passes a network failure through unchanged", async () => {
    const failure = new TypeError("Failed to fetch");
    stubFetch(() => Promise.reject(failure));
    const { api } = createApiClient(BASE);
    await expect(api.get("/settings")).rejects.toBe(failure);
  });
});

describe("token renewal", () => {
  it("makes one renewal for three calls answered 401 together and sends each once more", async () => {
    const release = deferred();
    let renewals = 0;
    const client = createApiClient(BASE, {
      onRefreshToken: async () => {
        renewals += 1;
        await release.promise;
        client.setAuthToken("new");
        return true;
      },
    });
    client.setAuthToken("old");
    const seen = stubFetch((r) =>
      r.headers.get("Authorization") === "Bearer new" ? json(200, { path: new URL(r.url).pathname }) : text(401, ""),
    );

    const calls = [client.api.get("/a"), client.api.get("/b"), client.api.get("/c")];
    await vi.waitFor(() => expect(seen).toHaveLength(3));
    await new Promise((r) => setTimeout(r, 0));
    release.resolve();

    expect(await Promise.all(calls)).toEqual([{ path: "/api/a" }, { path: "/api/b" }, { path: "/api/c" }]);
    expect(renewals).toBe(1);
    expect(seen).toHaveLength(6);
    expect(seen.slice(3).map((r) => r.headers.get("Authorization"))).toEqual(Array(3).fill("Bearer new"));
  });

  it("starts a new renewal for a 401 that comes after the last one ended", async () => {
    let renewals = 0;
    const client = createApiClient(BASE, {
      onRefreshToken: async () => {
        renewals += 1;
        client.setAuthToken(`t${renewals}`);
        return true;
      },
    });
    let refuse = true;
    stubFetch(() => {
      const answer = refuse ? text(401, "") : json(200, {});
      refuse = !refuse;
      return answer;
    });
    await client.api.get("/a");
    await client.api.get("/b");
    expect(renewals).toBe(2);
  });

  it.each([
    ["a second 401", true, "Session expired", 2],
    ["a failed renewal", false, "Authentication failed", 1],
  ])("ends with the client's own error after %s", async (_name, renewed, message, sends) => {
    const onRefreshFailed = vi.fn();
    const client = createApiClient(BASE, { onRefreshToken: async () => renewed, onRefreshFailed });
    const seen = stubFetch(() => json(401, { error: "expired" }));
    const error = (await client.api.get("/events/me").catch((e: unknown) => e)) as ApiClientError;
    expect(error).toBeInstanceOf(ApiClientError);
    expect(error.message).toBe(message);
    expect(error.status).toBe(401);
    expect(error.data).toBeUndefined();
    expect(onRefreshFailed).toHaveBeenCalledTimes(1);
    expect(seen).toHaveLength(sends);
  });

  it("counts a renewal that throws, or no renewal function, as failed", async () => {
    stubFetch(() => text(401, ""));
    const throwing = createApiClient(BASE, {
      onRefreshToken: () => Promise.reject(new Error("boom")),
    });
    await expect(throwing.api.get("/x")).rejects.toMatchObject({ message: "Authentication failed" });
    await expect(createApiClient(BASE).api.get("/x")).rejects.toMatchObject({ message: "Authentication failed" });
  });

  it.each(["/auth/me", "/auth/login", "/auth/logout"])("never renews on %s", async (path) => {
    const onRefreshToken = vi.fn(async () => true);
    stubFetch(() => json(401, { error: "Credenciales inválidas" }));
    const { api } = createApiClient(BASE, { onRefreshToken });
    await expect(api.post(path)).rejects.toMatchObject({ status: 401, message: "Credenciales inválidas" });
    expect(onRefreshToken).not.toHaveBeenCalled();
  });

  it("never renews a call made without auth", async () => {
    const onRefreshToken = vi.fn(async () => true);
    stubFetch(() => text(401, ""));
    const { api } = createApiClient(BASE, { onRefreshToken });
    await expect(api.get("/settings", { withAuth: false })).rejects.toMatchObject({ status: 401, message: "HTTP 401" });
    expect(onRefreshToken).not.toHaveBeenCalled();
  });

  it("includes the service's cookies in every call: with and without auth, and when sent again", async () => {
    const client = createApiClient(BASE, {
      onRefreshToken: async () => {
        client.setAuthToken("fresh");
        return true;
      },
    });
    const seen = stubFetch((r) => (r.headers.get("Authorization") === "Bearer fresh" ? json(200, {}) : text(401, "")));
    await client.api.get("/events/me");
    await expect(client.api.get("/settings", { withAuth: false })).rejects.toMatchObject({ status: 401 });
    expect(seen.map((r) => [r.headers.get("Authorization"), r.credentials])).toEqual([
      [null, "include"],
      ["Bearer fresh", "include"],
      [null, "include"],
    ]);
  });

  it("re-sends the same method and body with the renewed token", async () => {
    const client = createApiClient(BASE, {
      onRefreshToken: async () => {
        client.setAuthToken("fresh");
        return true;
      },
    });
    const seen = stubFetch((r) => (r.headers.get("Authorization") === "Bearer fresh" ? json(200, { ok: 1 }) : text(401, "")));
    await expect(client.api.patch("/events/7", { title: "x" })).resolves.toEqual({ ok: 1 });
    expect(seen[1]).toMatchObject({ method: "PATCH", body: '{"title":"x"}' });
    expect(seen[1].headers.get("Content-Type")).toBe("application/json");
  });
});
