import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { SEED_IDS } from "./seed.ts";
import { Harness } from "./test-support/harness.ts";

let h: Harness;
let token: string;
beforeAll(async () => {
  h = await Harness.start();
});
beforeEach(async () => {
  h.reset();
  token = (await h.login("photographer")).accessToken;
});
afterAll(() => h.close());

const eventsPath = "/api/events/me?pageSize=100";

describe("failing the next call of a route", () => {
  it("answers the armed status and body once, then the route works again", async () => {
    await h.control("POST", "/fail", {
      path: "/events/me",
      status: 500,
      body: { error: "Se cayó", message: "boom", code: "X" },
    });
    const failed = await h.call("GET", eventsPath, { token });
    expect(failed.status).toBe(500);
    expect(failed.body).toEqual({ error: "Se cayó", message: "boom", code: "X" });
    expect(failed.headers.get("access-control-allow-origin")).toBe("app://localhost");
    expect((await h.call("GET", eventsPath, { token })).status).toBe(200);
  });

  it("matches a route template and a method, and counts its uses", async () => {
    await h.control("POST", "/fail", {
      method: "DELETE",
      path: "/api/events/{id}",
      status: 502,
      times: 2,
      body: { error: "No se pudo", message: "storage", code: "STORAGE_DELETE_FAILED" },
    });
    expect((await h.call("PATCH", `/api/events/${SEED_IDS.events.cycling}`, { token, json: {} })).status).toBe(200);
    for (const id of [SEED_IDS.events.cycling, SEED_IDS.events.marathon]) {
      const res = await h.call("DELETE", `/api/events/${id}`, { token });
      expect(res.body).toMatchObject({ code: "STORAGE_DELETE_FAILED" });
    }
    expect((await h.call("DELETE", `/api/events/${SEED_IDS.events.cycling}`, { token })).status).toBe(204);
  });

  it("can answer a body that is not JSON, e.g. a proxy page for 413", async () => {
    await h.control("POST", "/fail", {
      method: "POST",
      path: "/users/me/watermark-image",
      status: 413,
      text: "<html>Too large</html>",
      contentType: "text/html",
    });
    const res = await h.call("POST", "/api/users/me/watermark-image", { token });
    expect(res.status).toBe(413);
    expect(res.headers.get("content-type")).toBe("text/html");
    expect(res.body).toBe("<html>Too large</html>");
  });

  it("is not used up by a preflight", async () => {
    await h.control("POST", "/fail", {
      path: "/auth/login",
      status: 429,
      body: { error: "Demasiados intentos", code: "TOO_MANY_ATTEMPTS" },
    });
    const pre = await fetch(`${h.base}/api/auth/login`, {
      method: "OPTIONS",
      headers: { Origin: "app://localhost", "Access-Control-Request-Method": "POST" },
    });
    expect(pre.status).toBe(204);
    expect((await h.call("POST", "/api/auth/login", { json: { email: "x", password: "y" } })).status).toBe(429);
  });

  it("refuses a malformed arming request", async () => {
    expect((await h.control("POST", "/fail", { path: "/events/me", status: 200 })).status).toBe(400);
    expect((await h.control("POST", "/fail", { status: 500 })).status).toBe(400);
  });
});

describe("delaying the next call of a route", () => {
  it("holds the answer back for the time asked, once", async () => {
    await h.control("POST", "/delay", { path: "/events/me", ms: 300 });
    const started = Date.now();
    expect((await h.call("GET", eventsPath, { token })).status).toBe(200);
    expect(Date.now() - started).toBeGreaterThanOrEqual(290);
    expect((await h.control("GET", "/faults")).body).toEqual([]);
  });
});

describe("the log of received calls", () => {
  it("keeps method, path, query, the headers of interest and the body, with passwords masked", async () => {
    await h.control("DELETE", "/calls");
    await h.call("POST", "/api/auth/login", { json: { email: "fotografo@brisalen.test", password: "secreto" } });
    await h.call("GET", eventsPath, { token, headers: { Cookie: "brisalen_refresh=abc" } });
    const calls = (await h.control("GET", "/calls")).body as Record<string, unknown>[];
    expect(calls).toEqual([
      expect.objectContaining({
        method: "POST",
        path: "/api/auth/login",
        status: 401,
        body: { email: "fotografo@brisalen.test", password: "***" },
        headers: expect.objectContaining({ "content-type": "application/json", origin: "app://localhost" }) as unknown,
      }),
      expect.objectContaining({
        method: "GET",
        path: "/api/events/me",
        query: "?pageSize=100",
        body: null,
        status: 200,
        headers: expect.objectContaining({
          authorization: `Bearer ${token}`,
          cookie: "brisalen_refresh=abc",
        }) as unknown,
      }),
    ]);
  });

  it("filters by method, path or template, and sequence, so a test can tell that no refresh was made", async () => {
    const before = (await h.control("GET", "/calls")).body as { seq: number }[];
    const since = before.at(-1)?.seq ?? 0;
    await h.call("GET", `/api/events/admin/${SEED_IDS.events.marathon}`, { token });
    await h.call("GET", `/api/events/admin/${SEED_IDS.events.trail}`, { token });
    expect((await h.control("GET", "/calls?path=/auth/refresh")).body).toEqual([]);
    const details = (await h.control("GET", `/calls?method=GET&path=/api/events/admin/{id}&since=${since}`)).body as {
      path: string;
    }[];
    expect(details.map((c) => c.path)).toEqual([
      `/api/events/admin/${SEED_IDS.events.marathon}`,
      `/api/events/admin/${SEED_IDS.events.trail}`,
    ]);
  });

  it("describes a multipart upload by its fields and files", async () => {
    const form = new FormData();
    form.append("file", new Blob([Buffer.from("abc")], { type: "image/png" }), "marca.png");
    await h.call("POST", "/api/users/me/watermark-image", { token, form });
    const [call] = (await h.control("GET", "/calls?path=/users/me/watermark-image")).body as { body: unknown }[];
    expect(call?.body).toEqual({
      multipart: [{ name: "file", filename: "marca.png", contentType: "image/png", size: 3 }],
    });
  });
});

describe("reset and token controls", () => {
  it("reset brings back the seed and drops sessions, faults and the log", async () => {
    await h.call("DELETE", `/api/events/${SEED_IDS.events.cycling}`, { token });
    await h.control("POST", "/fail", { path: "/plans", status: 500 });
    expect((await h.control("POST", "/reset")).status).toBe(200);
    expect((await h.control("GET", "/faults")).body).toEqual([]);
    expect((await h.control("GET", "/calls")).body).toEqual([]);
    expect((await h.call("GET", "/api/plans", { token })).status).toBe(401);
    const fresh = (await h.login("photographer")).accessToken;
    expect((await h.call("GET", `/api/events/admin/${SEED_IDS.events.cycling}`, { token: fresh })).status).toBe(200);
  });

  it("refuses control calls sent from a foreign page", async () => {
    const res = await h.call("POST", "/__control/reset", { origin: "http://evil.example" });
    expect(res.status).toBe(403);
    expect((await h.call("GET", "/api/plans", { token })).status).toBe(200);
  });

  it("expiring all access tokens leaves the refresh tokens working", async () => {
    const session = await h.login("operator");
    await h.control("POST", "/tokens", { expireAll: true });
    expect((await h.call("GET", "/api/auth/me", { token: session.accessToken })).status).toBe(401);
    expect((await h.call("POST", "/api/auth/refresh", { json: { refreshToken: session.refreshToken } })).status).toBe(
      200,
    );
  });
});

describe("seeding an odd order total", () => {
  const orderTotal = async (orderId: string) => {
    const orders = (await h.call("GET", "/api/orders", { token })).body as { id: string; totalAmount: unknown }[];
    return orders.find((order) => order.id === orderId)?.totalAmount;
  };

  it.each([
    ["a text", "25.00"],
    ["null", null],
    ["an object", { value: 25 }],
  ])("answers the order with %s as its total until reset", async (_, value) => {
    expect((await h.control("POST", "/order-total", { orderId: "ord-1001", totalAmount: value })).status).toBe(200);
    expect(await orderTotal("ord-1001")).toEqual(value);
    h.reset();
    token = (await h.login("photographer")).accessToken;
    expect(typeof (await orderTotal("ord-1001"))).toBe("number");
  });

  it.each([
    ["an unknown order", { orderId: "ord-none", totalAmount: 1 }, 404],
    ["no total", { orderId: "ord-1001" }, 400],
  ])("refuses %s", async (_, body, status) => {
    expect((await h.control("POST", "/order-total", body)).status).toBe(status);
  });
});
