import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { Harness } from "./test-support/harness.ts";

let h: Harness;
beforeAll(async () => {
  h = await Harness.start();
});
afterAll(() => h.close());

function preflight(origin: string, method: string, headers: string) {
  return fetch(`${h.base}/api/events/evt-maraton-caracas-2025/publish`, {
    method: "OPTIONS",
    headers: { Origin: origin, "Access-Control-Request-Method": method, "Access-Control-Request-Headers": headers },
  });
}

describe("cross-origin access with credentials", () => {
  it.each(["app://localhost", "http://127.0.0.1:5173", "http://localhost:4173", "http://localhost"])(
    "admits %s on a preflight for an authorised JSON PATCH",
    async (origin) => {
      const res = await preflight(origin, "PATCH", "authorization,content-type");
      expect(res.status).toBe(204);
      expect(res.headers.get("access-control-allow-origin")).toBe(origin);
      expect(res.headers.get("access-control-allow-credentials")).toBe("true");
      const methods = res.headers.get("access-control-allow-methods") ?? "";
      for (const m of ["GET", "POST", "PATCH", "DELETE"]) expect(methods).toContain(m);
      expect(res.headers.get("access-control-allow-headers")).toMatch(/Authorization/);
      expect(res.headers.get("access-control-allow-headers")).toMatch(/Content-Type/);
    },
  );

  it.each(["http://evil.example", "https://localhost", "http://127.0.0.1.evil.example:80", "null"])(
    "gives %s no access",
    async (origin) => {
      const pre = await preflight(origin, "PATCH", "authorization");
      expect(pre.status).toBe(403);
      expect(pre.headers.get("access-control-allow-origin")).toBeNull();
      const res = await h.call("GET", "/api/plans", { origin });
      expect(res.headers.get("access-control-allow-origin")).toBeNull();
    },
  );

  it("lets the page read refusals too, so it can see a 401 and renew its token", async () => {
    const res = await h.call("GET", "/api/events/me?pageSize=100", { token: "at_stale" });
    expect(res.status).toBe(401);
    expect(res.headers.get("access-control-allow-origin")).toBe("app://localhost");
    expect(res.headers.get("access-control-allow-credentials")).toBe("true");
    expect(res.headers.get("vary")).toMatch(/Origin/);
  });

  it("serves an uploaded image to a plain cross-origin GET without token or cookies", async () => {
    const { accessToken } = await h.login("photographer");
    const { watermarkImageUrl } = (await h.call("GET", "/api/users/me/watermark", { token: accessToken })).body as {
      watermarkImageUrl: string;
    };
    const res = await fetch(watermarkImageUrl, { headers: { Origin: "app://localhost" } });
    expect(res.status).toBe(200);
    expect(res.headers.get("content-type")).toBe("image/png");
    expect(res.headers.get("access-control-allow-origin")).toBe("app://localhost");
  });
});
