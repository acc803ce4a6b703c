import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { SEED_ACCOUNTS, SEED_IDS } from "./seed.ts";
import { Harness } from "./test-support/harness.ts";

const lucia = SEED_ACCOUNTS.overQuota;

let h: Harness;
let operator: string;
beforeAll(async () => {
  h = await Harness.start();
});
beforeEach(async () => {
  h.reset();
  operator = (await h.login("operator")).accessToken;
});
afterAll(() => h.close());

const quotaOf = async (userId: string) => (await h.call("GET", `/api/users/${userId}/quota`, { token: operator })).body;
const activeBlocks = async (userId: string) =>
  (
    (await h.call("GET", `/api/users/${userId}/overages`, { token: operator })).body as {
      status: string;
      blockIndex: number;
    }[]
  )
    .filter((b) => b.status === "active")
    .map((b) => b.blockIndex);

function photos(count: number, prefix: string) {
  return Array.from({ length: count }, (_, i) => ({
    filename: `${prefix}_${i}.webp`,
    originalFilename: `${prefix}_${i}.jpg`,
  }));
}

describe("quota and overage ledger", () => {
  it("bills photos over the plan in blocks, and releases blocks when photos go", async () => {
    expect(await quotaOf(lucia.id)).toEqual({
      current: 5320,
      planMax: 5000,
      exceededBy: 320,
      overageBlocks: 1,
      overageMonthlyCostCents: 500,
      monthlyCurrent: 0,
      monthlyLimit: 3000,
    });
    const { accessToken } = await h.login("overQuota");
    const badge = (await h.call("GET", "/api/plans/quota/me", { token: accessToken })).body;
    expect(badge).toMatchObject({
      bypassed: false,
      plan: { name: "Inicial" },
      remaining: -320,
      current: 5320,
      planMax: 5000,
      overageBlocks: 1,
    });

    const added = await h.call("POST", "/api/photos/bulk", {
      token: accessToken,
      json: {
        eventId: SEED_IDS.events.triathlon,
        albumTitle: "Natación",
        albumFolder: "NATACION",
        detectDorsals: false,
        photos: photos(700, "N"),
      },
    });
    expect(added.status).toBe(201);
    expect(await quotaOf(lucia.id)).toMatchObject({
      current: 6020,
      exceededBy: 1020,
      overageBlocks: 2,
      overageMonthlyCostCents: 1000,
      monthlyCurrent: 700,
    });
    expect(await activeBlocks(lucia.id)).toEqual([2, 3]);

    await h.call("DELETE", "/api/albums/alb-triatlon-ciclismo", { token: accessToken });
    expect(await quotaOf(lucia.id)).toMatchObject({
      current: 1020,
      exceededBy: 0,
      overageBlocks: 0,
      overageMonthlyCostCents: 0,
    });
  });

  it("refuses a registration past the plan's monthly limit with QUOTA_EXCEEDED, and a re-sent batch is not counted twice", async () => {
    const { accessToken: token } = await h.login("overQuota");
    const batch = {
      eventId: SEED_IDS.events.triathlon,
      albumTitle: "Natación",
      albumFolder: "NATACION",
      detectDorsals: false,
    };
    expect(
      (await h.call("POST", "/api/photos/bulk", { token, json: { ...batch, photos: photos(2990, "M") } })).status,
    ).toBe(201);
    expect(
      (await h.call("POST", "/api/photos/bulk", { token, json: { ...batch, photos: photos(2990, "M") } })).status,
    ).toBe(201);
    expect(await quotaOf(lucia.id)).toMatchObject({ monthlyCurrent: 2990 });
    const refused = await h.call("POST", "/api/photos/bulk", { token, json: { ...batch, photos: photos(11, "Z") } });
    expect(refused.status).toBe(403);
    expect(refused.body).toMatchObject({ code: "QUOTA_EXCEEDED" });
  });

  it("shows the exempt photographer as bypassed, and an account without plan with no plan", async () => {
    const exempt = (await h.login("exempt")).accessToken;
    expect((await h.call("GET", "/api/plans/quota/me", { token: exempt })).body).toMatchObject({ bypassed: true });
    const noPlan = (await h.login("noPlan")).accessToken;
    expect((await h.call("GET", "/api/plans/quota/me", { token: noPlan })).body).toMatchObject({
      bypassed: false,
      plan: null,
      remaining: 0,
    });
    expect(await quotaOf(SEED_ACCOUNTS.noPlan.id)).toMatchObject({ planMax: null, monthlyLimit: null });
  });
});

describe("assigning plans", () => {
  it("renewing the same plan extends from the current expiry; another plan starts today", async () => {
    const path = `/api/users/${lucia.id}/subscription`;
    const before = ((await h.call("GET", path, { token: operator })).body as { subscription: { expiresAt: string } })
      .subscription;
    await h.call("PATCH", path, { token: operator, json: { planCode: "starter" } });
    const renewed = ((await h.call("GET", path, { token: operator })).body as { subscription: { expiresAt: string } })
      .subscription;
    expect(Date.parse(renewed.expiresAt) - Date.parse(before.expiresAt)).toBe(30 * 24 * 3600 * 1000);

    await h.call("PATCH", path, { token: operator, json: { planCode: "studio" } });
    const changed = (
      (await h.call("GET", path, { token: operator })).body as {
        subscription: { startedAt: string; plan: { code: string } };
      }
    ).subscription;
    expect(changed.plan.code).toBe("studio");
    expect(Date.now() - Date.parse(changed.startedAt)).toBeLessThan(60_000);
    expect(await activeBlocks(lucia.id)).toEqual([]);
    const listed = (
      (await h.call("GET", "/api/users", { token: operator })).body as { id: string; subscription: unknown }[]
    ).find((u) => u.id === lucia.id);
    expect(listed?.subscription).toMatchObject({ planCode: "studio", planName: "Estudio" });
  });
});

describe("retention clean-up", () => {
  it("previews archived events idle past the window, purges them, frees their photos and skips storage failures", async () => {
    const run = (retentionDays: number, dryRun: boolean) =>
      h.call("POST", "/api/events/retention/cleanup", { token: operator, json: { retentionDays, dryRun } });
    expect(((await run(365, true)).body as { events: { id: string }[] }).events.map((e) => e.id)).toEqual([
      SEED_IDS.events.archivedOld,
    ]);
    const preview = (await run(180, true)).body as { events: { id: string; photos: number }[] };
    expect(preview.events.map((e) => [e.id, e.photos])).toEqual([
      [SEED_IDS.events.archivedOld, 40],
      [SEED_IDS.events.storageLocked, 15],
    ]);

    const result = (await run(180, false)).body as { purged: number; photosDeleted: number; skipped: { id: string }[] };
    expect(result).toMatchObject({ purged: 1, photosDeleted: 40 });
    expect(result.skipped.map((s) => s.id)).toEqual([SEED_IDS.events.storageLocked]);
    expect(((await run(180, true)).body as { events: { id: string }[] }).events.map((e) => e.id)).toEqual([
      SEED_IDS.events.storageLocked,
    ]);
    expect(await quotaOf(SEED_ACCOUNTS.photographer.id)).toMatchObject({ current: 285 });
  });

  it("only previews when dryRun is left out", async () => {
    await h.call("POST", "/api/events/retention/cleanup", { token: operator, json: { retentionDays: 30 } });
    expect(await quotaOf(SEED_ACCOUNTS.photographer.id)).toMatchObject({ current: 325 });
  });
});
