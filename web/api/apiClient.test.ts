import { describe, expect, it, vi } from "vitest";
import { z } from "zod";
import { listOrEmpty } from "./answerShapes";
import { createApiClient } from "./apiClient";
import { ApiClientError } from "./apiClientError";
import { deferred, json, noAnswer, stubFetch, text } from "../testing/fetchStub";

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
    const seen = stubFetch((r) =>
      r.headers.get("Authorization") === "Bearer fresh" ? json(200, { ok: 1 }) : text(401, ""),
    );
    await expect(client.api.patch("/events/7", { title: "x" })).resolves.toEqual({ ok: 1 });
    expect(seen[1]).toMatchObject({ method: "PATCH", body: '{"title":"x"}' });
    expect(seen[1].headers.get("Content-Type")).toBe("application/json");
  });
});

describe("time limits", () => {
  const limits = { standard: 20, long: 200 };

  it("fails a call past its limit with the client's own error, and the long kind waits longer", async () => {
    const seen = stubFetch(noAnswer);
    const { api } = createApiClient(BASE, { timeLimits: limits });
    const started = Date.now();
    const late = (await api.get("/settings").catch((e: unknown) => e)) as ApiClientError;
    expect(late).toBeInstanceOf(ApiClientError);
    expect(late).toMatchObject({ message: "El servidor no respondió a tiempo", status: 0 });
    expect(late.data).toBeUndefined();
    expect(seen[0].signal?.aborted).toBe(true);

    const slow = api.post("/photos/bulk", { photos: [] }, { timeLimit: "long" }).catch((e: unknown) => e);
    await new Promise((r) => setTimeout(r, 60));
    expect(seen[1].signal?.aborted).toBe(false);
    await expect(slow).resolves.toMatchObject({ message: "El servidor no respondió a tiempo" });
    expect(Date.now() - started).toBeGreaterThanOrEqual(200);
  });

  it("counts the answer's body inside the limit", async () => {
    stubFetch(
      (r) =>
        new Response(
          new ReadableStream({
            start(controller) {
              controller.enqueue(new TextEncoder().encode('{"data":'));
              r.signal?.addEventListener("abort", () => controller.error(new DOMException("aborted", "AbortError")));
            },
          }),
          { status: 200, headers: { "Content-Type": "application/json" } },
        ),
    );
    const { api } = createApiClient(BASE, { timeLimits: limits });
    await expect(api.get("/orders")).rejects.toMatchObject({ message: "El servidor no respondió a tiempo" });
  });

  it("gives every send its own limit: the call sent again after a renewal is limited too", async () => {
    const client = createApiClient(BASE, {
      timeLimits: limits,
      onRefreshToken: async () => {
        client.setAuthToken("fresh");
        return true;
      },
    });
    const seen = stubFetch((r) => (r.headers.get("Authorization") === "Bearer fresh" ? noAnswer(r) : text(401, "")));
    await expect(client.api.get("/events/me")).rejects.toMatchObject({ message: "El servidor no respondió a tiempo" });
    expect(seen).toHaveLength(2);
  });

  it("keeps the limits of 30 s and 120 s without options", async () => {
    vi.useFakeTimers();
    try {
      stubFetch(noAnswer);
      const { api } = createApiClient(BASE);
      const standard = api.get("/settings").catch((e: unknown) => e);
      const long = api.post("/events/1/cover-image", new FormData(), { timeLimit: "long" }).catch((e: unknown) => e);
      let settled = "";
      void standard.then(() => (settled += "standard "));
      void long.then(() => (settled += "long"));
      await vi.advanceTimersByTimeAsync(29_999);
      expect(settled).toBe("");
      await vi.advanceTimersByTimeAsync(1);
      expect(settled).toBe("standard ");
      await vi.advanceTimersByTimeAsync(89_999);
      expect(settled).toBe("standard ");
      await vi.advanceTimersByTimeAsync(1);
      expect(settled).toBe("standard long");
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("answers read through a schema", () => {
  const orders = z.array(z.object({ id: z.string(), totalAmount: z.number(), items: listOrEmpty(z.string()) }));

  it("hands on the schema's reading: unread keys dropped, defaults filled", async () => {
    stubFetch(() => json(200, [{ id: "o1", totalAmount: 25, items: null, extra: true }]));
    const { api } = createApiClient(BASE);
    await expect(api.get("/orders", { answer: orders })).resolves.toEqual([{ id: "o1", totalAmount: 25, items: [] }]);
  });

  it.each<[string, () => Response, string]>([
    ["a field of the wrong type", () => json(200, [{ id: "o1", totalAmount: "25.00" }]), "$[0].totalAmount"],
    ["an object for a list", () => json(200, { data: [] }), "$ ("],
    ["a body that is not JSON", () => text(200, "<html>"), "$ (no es JSON)"],
    ["no body at all", () => text(204, ""), "$ ("],
  ])("fails %s as an unexpected answer, logging the path and the field only", async (_case, answer, field) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    stubFetch(answer);
    const { api } = createApiClient(BASE);
    const error = (await api.get("/orders", { answer: orders }).catch((e: unknown) => e)) as ApiClientError;
    expect(error).toBeInstanceOf(ApiClientError);
    expect(error.message).toBe("Respuesta inesperada del servidor");
    expect(error.data).toBeUndefined();
    expect(warn).toHaveBeenCalledTimes(1);
    const logged = String(warn.mock.calls[0][0]);
    expect(logged).toContain("Respuesta inesperada del servidor en GET /orders: ");
    expect(logged).toContain(field);
    expect(logged).not.toContain("25.00");
  });

  it("reads no answer of a call that ignores it", async () => {
    stubFetch(() => json(200, "anything"));
    const { api } = createApiClient(BASE);
    await expect(api.patch("/orders/o1/complete")).resolves.toBe("anything");
  });
});

describe("request paths", () => {
  it.each(["/events/admin/..", "/events/./publish", "/events/%2e%2E/x", "/orders/../complete?x=1"])(
    "refuses %s before anything is sent",
    async (path) => {
      const seen = stubFetch(() => json(200, {}));
      const { api } = createApiClient(BASE);
      await expect(api.get(path)).rejects.toMatchObject({ name: "ApiClientError", status: 0 });
      expect(seen).toHaveLength(0);
    },
  );
});
