import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { SEED_ACCOUNTS, SEED_IDS } from "./seed.ts";
import { Harness, imageForm, TINY_PNG, type AccountKey } from "./test-support/harness.ts";
import { listOf, problemsOf, type Check } from "./test-support/shape.ts";
import * as R from "./test-support/records.ts";

const E = SEED_IDS.events;
const A = SEED_IDS.albums;

interface Session {
  accessToken: string;
  refreshToken: string;
}

interface Row {
  row: string;
  method: string;
  /** The pair as the interface names it, under /api. */
  path: string;
  as: AccountKey | null;
  /** The concrete address called; the pair's path when absent. */
  url?: string;
  json?: unknown;
  jsonFrom?: (session: Session) => unknown;
  form?: () => FormData;
  answer?: Check;
  /** What a later read must show, for calls whose answer the interface ignores. */
  effect?: (h: Harness, token: string) => Promise<void>;
}

async function read(h: Harness, token: string, path: string): Promise<Record<string, unknown>> {
  const res = await h.call("GET", path, { token });
  expect(res.status, `GET ${path}`).toBe(200);
  return res.body as Record<string, unknown>;
}

const dorsalConfig = {
  expected_digits: 2,
  plantillas: { 4: [Array.from({ length: 32 }, () => [0, 40, 80, 120, 160, 200, 255])] },
  referencias: [{ filename: "DSC_0042.jpg", numero: "42", box: { x: 10, y: 20, w: 60, h: 32 } }],
};

const rows: Row[] = [
  { row: "1", method: "GET", path: "/api/auth/me", as: "photographer", answer: R.obj({ user: R.sessionUser }) },
  {
    row: "2",
    method: "POST",
    path: "/api/auth/login",
    as: null,
    json: { email: SEED_ACCOUNTS.operator.email, password: SEED_ACCOUNTS.operator.password },
    answer: R.loginResponse,
  },
  {
    row: "3",
    method: "POST",
    path: "/api/auth/logout",
    as: "photographer",
    effect: async (h, token) => expect((await h.call("GET", "/api/auth/me", { token })).status).toBe(401),
  },
  {
    row: "4",
    method: "POST",
    path: "/api/auth/refresh",
    as: "photographer",
    jsonFrom: (s) => ({ refreshToken: s.refreshToken }),
    answer: R.refreshResponse,
  },
  { row: "5", method: "GET", path: "/api/plans/quota/me", as: "photographer", answer: R.ownQuota },
  { row: "6", method: "GET", path: "/api/plans", as: "photographer", answer: listOf(R.plan, 1) },
  {
    row: "7",
    method: "GET",
    path: "/api/events/me",
    url: "/api/events/me?search=Marat%C3%B3n&pageSize=100",
    as: "photographer",
    answer: R.obj({ data: listOf(R.eventListItem, 1) }),
  },
  {
    row: "8",
    method: "GET",
    path: "/api/events/admin/list",
    url: "/api/events/admin/list?status=published&pageSize=100",
    as: "operator",
    answer: R.obj({ data: listOf(R.eventListItem, 2) }),
  },
  {
    row: "9",
    method: "POST",
    path: "/api/events",
    as: "photographer",
    json: {
      title: "Carrera 5K",
      location: "Mérida",
      dateStart: "2025-10-01",
      dateEnd: "2025-10-01",
      bunnyFolder: "CARRERA-5K",
      priceMode: "on_request",
    },
    answer: R.obj({ event: R.obj({ id: R.str }) }),
  },
  {
    row: "10",
    method: "GET",
    path: "/api/events/admin/{id}",
    url: `/api/events/admin/${E.marathon}`,
    as: "photographer",
    answer: R.eventDetail,
  },
  {
    row: "11",
    method: "PATCH",
    path: "/api/events/{id}",
    url: `/api/events/${E.cycling}`,
    as: "photographer",
    json: {
      title: "Vuelta Junior",
      location: "Valencia",
      dateStart: "2025-09-21",
      dateEnd: "2025-09-22",
      priceMode: "public",
    },
    effect: async (h, token) => {
      const event = await read(h, token, `/api/events/admin/${E.cycling}`);
      expect(event).toMatchObject({
        title: "Vuelta Junior",
        priceMode: "public",
        bunnyFolder: "VUELTA-CICLISTA-JUNIOR",
      });
      expect(String(event.dateStart).slice(0, 10)).toBe("2025-09-21");
    },
  },
  {
    row: "12",
    method: "DELETE",
    path: "/api/events/{id}",
    url: `/api/events/${E.cycling}`,
    as: "photographer",
    effect: async (h, token) =>
      expect((await h.call("GET", `/api/events/admin/${E.cycling}`, { token })).status).toBe(404),
  },
  {
    row: "13",
    method: "POST",
    path: "/api/events/{id}/cover-image",
    url: `/api/events/${E.cycling}/cover-image`,
    as: "photographer",
    form: () => imageForm(TINY_PNG, "portada.png"),
    effect: async (h, token) => {
      const { coverUrl } = await read(h, token, `/api/events/admin/${E.cycling}`);
      const image = await fetch(String(coverUrl));
      expect(image.headers.get("content-type")).toBe("image/png");
      expect(Buffer.from(await image.arrayBuffer()).equals(TINY_PNG)).toBe(true);
    },
  },
  {
    row: "14",
    method: "PATCH",
    path: "/api/events/{id}/publish",
    url: `/api/events/${E.cycling}/publish`,
    as: "photographer",
    effect: async (h, token) =>
      expect((await read(h, token, `/api/events/admin/${E.cycling}`)).status).toBe("published"),
  },
  {
    row: "15",
    method: "PATCH",
    path: "/api/events/{id}/archive",
    url: `/api/events/${E.marathon}/archive`,
    as: "photographer",
    effect: async (h, token) =>
      expect((await read(h, token, `/api/events/admin/${E.marathon}`)).status).toBe("archived"),
  },
  {
    row: "16",
    method: "POST",
    path: "/api/events/{id}/ocr/discard",
    url: `/api/events/${E.trail}/ocr/discard`,
    as: "photographer",
    answer: R.obj({ discarded: R.int }),
  },
  {
    row: "17",
    method: "POST",
    path: "/api/events/{id}/ocr/retry",
    url: `/api/events/${E.marathon}/ocr/retry`,
    as: "photographer",
    answer: R.obj({ pending: R.int, recovered: R.int }),
  },
  {
    row: "18",
    method: "GET",
    path: "/api/events/{id}/ocr-status",
    url: `/api/events/${E.trail}/ocr-status`,
    as: "photographer",
    answer: R.ocrStatus,
  },
  {
    row: "19",
    method: "GET",
    path: "/api/events/{id}/dorsal-config",
    url: `/api/events/${E.marathon}/dorsal-config`,
    as: "photographer",
    answer: R.obj({ config: R.dorsalConfig }),
  },
  {
    row: "20",
    method: "POST",
    path: "/api/events/{id}/dorsal-config",
    url: `/api/events/${E.cycling}/dorsal-config`,
    as: "photographer",
    json: dorsalConfig,
    effect: async (h, token) =>
      expect((await read(h, token, `/api/events/${E.cycling}/dorsal-config`)).config).toEqual(dorsalConfig),
  },
  {
    row: "21 (dry run)",
    method: "POST",
    path: "/api/events/retention/cleanup",
    as: "operator",
    json: { retentionDays: 90, dryRun: true },
    answer: R.retentionPreview,
  },
  {
    row: "21 (real run)",
    method: "POST",
    path: "/api/events/retention/cleanup",
    as: "operator",
    json: { retentionDays: 90, dryRun: false },
    answer: R.retentionResult,
  },
  {
    row: "22",
    method: "GET",
    path: "/api/pricing/default",
    as: "photographer",
    answer: R.obj({ effective: R.nullable(R.effectivePrice), own: R.pricingRule }),
  },
  {
    row: "23",
    method: "GET",
    path: "/api/pricing/managed",
    as: "photographer",
    answer: R.obj({
      events: listOf(R.obj({ id: R.str, rule: R.nullable(R.pricingRule), effective: R.nullable(R.effectivePrice) }), 1),
    }),
  },
  {
    row: "24",
    method: "POST",
    path: "/api/pricing",
    as: "photographer",
    json: { eventId: E.cycling, basePrice: 7.25, tiers: [{ minQty: 3, discountPct: 5 }], isActive: true },
    effect: async (h, token) => {
      const { events } = (await read(h, token, "/api/pricing/managed")) as { events: { id: string; rule: unknown }[] };
      expect(events.find((e) => e.id === E.cycling)?.rule).toMatchObject({
        eventId: E.cycling,
        basePrice: 7.25,
        tiers: [{ minQty: 3, discountPct: 5 }],
      });
    },
  },
  {
    row: "25",
    method: "PATCH",
    path: "/api/pricing/{ruleId}",
    url: `/api/pricing/${SEED_IDS.rules.photographerDefault}`,
    as: "photographer",
    json: { basePrice: 11, tiers: [], isActive: true },
    effect: async (h, token) =>
      expect((await read(h, token, "/api/pricing/default")).own).toMatchObject({ basePrice: 11, tiers: [] }),
  },
  {
    row: "26",
    method: "DELETE",
    path: "/api/pricing/{ruleId}",
    url: `/api/pricing/${SEED_IDS.rules.marathon}`,
    as: "photographer",
    effect: async (h, token) => {
      const { events } = (await read(h, token, "/api/pricing/managed")) as {
        events: { id: string; rule: unknown; effective: unknown }[];
      };
      expect(events.find((e) => e.id === E.marathon)).toMatchObject({ rule: null, effective: { basePrice: 9.5 } });
    },
  },
  {
    row: "27",
    method: "GET",
    path: "/api/albums/event/{eventId}",
    url: `/api/albums/event/${E.marathon}`,
    as: "photographer",
    answer: listOf(R.album, 2),
  },
  {
    row: "28",
    method: "POST",
    path: "/api/albums",
    as: "photographer",
    json: { eventId: E.cycling, title: "Salida 10K", folder: "SALIDA-10K" },
    effect: async (h, token) => {
      const albums = (await h.call("GET", `/api/albums/event/${E.cycling}`, { token })).body;
      expect(albums).toEqual(
        expect.arrayContaining([expect.objectContaining({ title: "Salida 10K", folder: "SALIDA-10K", photoCount: 0 })]),
      );
    },
  },
  {
    row: "29",
    method: "PATCH",
    path: "/api/albums/{id}",
    url: `/api/albums/${A.cycling}`,
    as: "photographer",
    json: { title: "Podio" },
    effect: async (h, token) => {
      const albums = (await h.call("GET", `/api/albums/event/${E.cycling}`, { token })).body;
      expect(albums).toEqual([expect.objectContaining({ id: A.cycling, title: "Podio", folder: "GENERAL" })]);
    },
  },
  {
    row: "30",
    method: "DELETE",
    path: "/api/albums/{id}",
    url: `/api/albums/${A.cycling}`,
    as: "photographer",
    effect: async (h, token) =>
      expect((await h.call("GET", `/api/albums/event/${E.cycling}`, { token })).body).toEqual([]),
  },
  {
    row: "31",
    method: "POST",
    path: "/api/photos/bulk",
    as: "photographer",
    json: {
      eventId: E.cycling,
      albumTitle: "",
      albumFolder: "GENERAL",
      detectDorsals: false,
      photos: [
        { filename: "IMG_0001.webp", originalFilename: "IMG_0001.JPG" },
        { filename: "B.webp", originalFilename: "B.WEBP" },
      ],
    },
    effect: async (h, token) => {
      const page = await read(h, token, `/api/photos/album/${A.cycling}/admin?page=1&pageSize=100`);
      expect(page.data).toEqual([
        expect.objectContaining({
          filename: "IMG_0001.webp",
          originalFilename: "IMG_0001.JPG",
          dorsalNumbers: [],
          thumbUrl: "http://127.0.0.1:8788/public/demo-zone/VUELTA-CICLISTA-JUNIOR/GENERAL/.thumbs/IMG_0001.webp",
        }),
        expect.objectContaining({ filename: "B.webp", originalFilename: "B.WEBP" }),
      ]);
    },
  },
  {
    row: "32",
    method: "GET",
    path: "/api/photos/album/{albumId}/admin",
    url: `/api/photos/album/${A.start}/admin?page=3&pageSize=100`,
    as: "photographer",
    answer: R.albumPhotoPage,
  },
  {
    row: "33",
    method: "DELETE",
    path: "/api/photos/{id}",
    url: "/api/photos/pho-salida-0001",
    as: "photographer",
    effect: async (h, token) =>
      expect((await read(h, token, `/api/photos/album/${A.start}/admin?page=1&pageSize=100`)).meta).toMatchObject({
        total: 249,
      }),
  },
  { row: "34", method: "GET", path: "/api/settings", as: "photographer", answer: R.storageSettings },
  { row: "35", method: "GET", path: "/api/users/me/watermark", as: "photographer", answer: R.watermarkSettings },
  {
    row: "36",
    method: "PATCH",
    path: "/api/users/me/watermark",
    as: "photographer",
    json: {
      watermarkOpacity: 35,
      watermarkSize: 30,
      watermarkGap: 25,
      watermarkPosition: "top-left",
      watermarkRepetition: "tiled",
    },
    answer: R.watermarkSettings,
    effect: async (h, token) =>
      expect(await read(h, token, "/api/users/me/watermark")).toMatchObject({
        watermarkOpacity: 35,
        watermarkSize: 30,
        watermarkGap: 25,
        watermarkPosition: "top-left",
        watermarkRepetition: "tiled",
      }),
  },
  {
    row: "37",
    method: "POST",
    path: "/api/users/me/watermark-image",
    as: "overQuota",
    form: () => imageForm(),
    answer: R.obj({ ...R.watermarkFields, watermarkImageUrl: R.url }),
    effect: async (h, token) => {
      const { watermarkImageUrl } = await read(h, token, "/api/users/me/watermark");
      const image = await fetch(String(watermarkImageUrl));
      expect(Buffer.from(await image.arrayBuffer()).equals(TINY_PNG)).toBe(true);
    },
  },
  {
    row: "38",
    method: "DELETE",
    path: "/api/users/me/watermark-image",
    as: "photographer",
    answer: R.obj({
      ...R.watermarkFields,
      watermarkImageUrl: (v, at, p) => {
        if (v !== null) p.push(`${at}: expected null`);
      },
    }),
  },
  { row: "39", method: "GET", path: "/api/users", as: "operator", answer: listOf(R.userAccount, 5) },
  {
    row: "40",
    method: "GET",
    path: "/api/users/{id}/subscription",
    url: `/api/users/${SEED_ACCOUNTS.overQuota.id}/subscription`,
    as: "operator",
    answer: R.obj({ subscription: R.subscription }),
  },
  {
    row: "41",
    method: "GET",
    path: "/api/users/{id}/quota",
    url: `/api/users/${SEED_ACCOUNTS.overQuota.id}/quota`,
    as: "operator",
    answer: R.userQuota,
  },
  {
    row: "42",
    method: "GET",
    path: "/api/users/{id}/overages",
    url: `/api/users/${SEED_ACCOUNTS.overQuota.id}/overages`,
    as: "operator",
    answer: listOf(R.overageBlock, 2),
  },
  {
    row: "43",
    method: "PATCH",
    path: "/api/users/{id}/subscription",
    url: `/api/users/${SEED_ACCOUNTS.noPlan.id}/subscription`,
    as: "operator",
    json: { planCode: "pro" },
    effect: async (h, token) =>
      expect((await read(h, token, `/api/users/${SEED_ACCOUNTS.noPlan.id}/subscription`)).subscription).toMatchObject({
        plan: { code: "pro", name: "Profesional" },
      }),
  },
  { row: "44", method: "GET", path: "/api/orders", as: "photographer", answer: listOf(R.order, 3) },
  {
    row: "45",
    method: "PATCH",
    path: "/api/orders/{id}/complete",
    url: `/api/orders/${SEED_IDS.orders.pending}/complete`,
    as: "photographer",
    effect: async (h, token) => {
      const orders = (await h.call("GET", "/api/orders", { token })).body as { id: string; status: string }[];
      expect(orders.find((o) => o.id === SEED_IDS.orders.pending)?.status).toBe("completed");
    },
  },
  {
    row: "46",
    method: "PATCH",
    path: "/api/orders/{id}/cancel",
    url: `/api/orders/${SEED_IDS.orders.pending}/cancel`,
    as: "photographer",
    effect: async (h, token) => {
      const orders = (await h.call("GET", "/api/orders", { token })).body as { id: string; status: string }[];
      expect(orders.find((o) => o.id === SEED_IDS.orders.pending)?.status).toBe("cancelled");
    },
  },
];

let h: Harness;
beforeAll(async () => {
  h = await Harness.start();
});
afterAll(() => h.close());

describe("every method-and-path pair of the REST service", () => {
  it.each(rows.map((r) => [`${r.row}: ${r.method} ${r.path}`, r] as const))("%s", async (_name, row) => {
    h.reset();
    const session = row.as ? await h.login(row.as) : null;
    const json = row.jsonFrom && session ? row.jsonFrom(session) : row.json;
    const res = await h.call(row.method, row.url ?? row.path, {
      token: session?.accessToken,
      json,
      form: row.form?.(),
    });

    expect(res.status, JSON.stringify(res.body)).toBeGreaterThanOrEqual(200);
    expect(res.status, JSON.stringify(res.body)).toBeLessThan(300);
    expect(res.headers.get("access-control-allow-origin")).toBe("app://localhost");
    expect(res.headers.get("access-control-allow-credentials")).toBe("true");
    if (res.status === 204) expect(res.body).toBeNull();
    if (row.answer) expect(problemsOf(res.body, row.answer)).toEqual([]);
    if (row.effect && session) await row.effect(h, session.accessToken);
  });

  it("has a row for every route the service answers, and no row for a route it lacks", () => {
    const served = h.backend.router
      .list()
      .filter((r) => r.path.startsWith("/api/"))
      .map((r) => `${r.method} ${r.path}`);
    const tabled = [...new Set(rows.map((r) => `${r.method} ${r.path}`))];
    expect(served.sort()).toEqual(tabled.sort());
  });
});
