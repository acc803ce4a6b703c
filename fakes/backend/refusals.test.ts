import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { SEED_ACCOUNTS, SEED_IDS } from "./seed.ts";
import { Harness, imageForm, type AccountKey } from "./test-support/harness.ts";

const E = SEED_IDS.events;

let h: Harness;
beforeAll(async () => {
  h = await Harness.start();
});
beforeEach(() => {
  h.reset();
});
afterAll(() => h.close());

const newEvent = {
  title: "Carrera 5K",
  location: "Mérida",
  dateStart: "2025-10-01",
  dateEnd: "2025-10-01",
  bunnyFolder: "CARRERA-5K",
  priceMode: "public",
};

describe("creating an event against the quota", () => {
  it.each<[string, AccountKey, number, string | null]>([
    ["without an active plan", "noPlan", 403, "QUOTA_EXCEEDED"],
    ["over the plan ceiling", "overQuota", 403, "QUOTA_EXCEEDED"],
    ["under the plan", "photographer", 201, null],
    ["exempt from the quota", "exempt", 201, null],
    ["as the operator", "operator", 201, null],
  ])("%s", async (_case, account, status, code) => {
    const { accessToken } = await h.login(account);
    const res = await h.call("POST", "/api/events", { token: accessToken, json: newEvent });
    expect(res.status).toBe(status);
    if (code) {
      expect(res.body).toMatchObject({ code });
      expect((res.body as { error: string }).error.length).toBeGreaterThan(0);
    }
  });

  it("gives an event whose title makes no folder a folder of its own, and never another event's folder", async () => {
    const { accessToken: token } = await h.login("photographer");
    const blank = await h.call("POST", "/api/events", { token, json: { ...newEvent, title: "¡¡¡", bunnyFolder: "" } });
    const taken = await h.call("POST", "/api/events", {
      token,
      json: { ...newEvent, bunnyFolder: "MARATON-DE-CARACAS-2025" },
    });
    expect((blank.body as { event: { bunnyFolder: string } }).event.bunnyFolder).toMatch(/^EVENTO-[A-Z0-9-]+$/);
    expect((taken.body as { event: { bunnyFolder: string } }).event.bunnyFolder).toBe("MARATON-DE-CARACAS-2025-2");
  });
});

describe("deleting an event whose storage files cannot be removed", () => {
  it("answers STORAGE_DELETE_FAILED and keeps the event whole, until the storage lets go", async () => {
    const { accessToken: token } = await h.login("photographer");
    const refused = await h.call("DELETE", `/api/events/${E.storageLocked}`, { token });
    expect(refused.body).toMatchObject({ code: "STORAGE_DELETE_FAILED" });
    expect((await h.call("GET", `/api/events/admin/${E.storageLocked}`, { token })).body).toMatchObject({
      photoCount: 15,
    });

    await h.control("POST", "/storage-delete-fails", { eventId: E.storageLocked, fails: false });
    expect((await h.call("DELETE", `/api/events/${E.storageLocked}`, { token })).status).toBe(204);
  });
});

describe("bought photos", () => {
  it.each([
    ["an album holding bought photos", "DELETE", `/api/albums/${SEED_IDS.albums.start}`, "ALBUM_HAS_ORDERS"],
    ["a bought photo", "DELETE", "/api/photos/pho-salida-0003", "PHOTO_IN_ORDER"],
  ])("refuses to delete %s", async (_case, method, path, code) => {
    const { accessToken: token } = await h.login("photographer");
    const res = await h.call(method, path, { token });
    expect(res.status).toBe(409);
    expect(res.body).toMatchObject({ code });
  });

  it("frees a photo whose only order was cancelled", async () => {
    const { accessToken: token } = await h.login("photographer");
    expect((await h.call("DELETE", "/api/photos/pho-salida-0012", { token })).status).toBe(204);
  });

  it("keeps the orders with their photographer and event title after the event is deleted", async () => {
    const { accessToken: token } = await h.login("photographer");
    expect((await h.call("DELETE", `/api/events/${E.marathon}`, { token })).status).toBe(204);
    const orders = (await h.call("GET", "/api/orders", { token })).body as { id: string; event: { title: string } }[];
    expect(orders.find((o) => o.id === SEED_IDS.orders.pending)?.event.title).toBe("Maratón de Caracas 2025");
  });

  it("settles an order only once", async () => {
    const { accessToken: token } = await h.login("photographer");
    const path = `/api/orders/${SEED_IDS.orders.pending}`;
    expect((await h.call("PATCH", `${path}/complete`, { token })).status).toBe(200);
    expect((await h.call("PATCH", `${path}/cancel`, { token })).body).toMatchObject({ code: "ORDER_NOT_PENDING" });
  });
});

describe("another account's records", () => {
  it.each([
    ["GET", `/api/events/admin/${E.triathlon}`],
    ["PATCH", `/api/events/${E.triathlon}/publish`],
    ["GET", "/api/albums/event/evt-triatlon-margarita"],
    ["DELETE", "/api/photos/pho-natacion-0005"],
    ["PATCH", `/api/orders/${SEED_IDS.orders.otherPhotographer}/cancel`],
  ])("are not found by a photographer: %s %s", async (method, path) => {
    const { accessToken: token } = await h.login("photographer");
    expect((await h.call(method, path, { token })).status).toBe(404);
  });

  it("are listed to the operator only", async () => {
    const photographer = (await h.login("photographer")).accessToken;
    const operator = (await h.login("operator")).accessToken;
    const orders = async (token: string) => ((await h.call("GET", "/api/orders", { token })).body as unknown[]).length;
    expect(await orders(photographer)).toBe(4);
    expect(await orders(operator)).toBe(6);
    const users = (await h.call("GET", "/api/users", { token: photographer })).body as { email: string }[];
    expect(users.map((u) => u.email).sort()).toEqual([
      "carlos.mendez@example.com",
      "comprador@brisalen.test",
      "maria.gil@example.com",
    ]);
  });
});

describe("malformed or unsafe input", () => {
  it.each([
    [
      "an album folder that climbs out of the event",
      "POST",
      "/api/albums",
      { eventId: E.cycling, title: "x", folder: "../OTRO" },
      "INVALID_FOLDER",
    ],
    [
      "a second album in the same folder",
      "POST",
      "/api/albums",
      { eventId: E.cycling, title: "General", folder: "GENERAL" },
      "ALBUM_FOLDER_EXISTS",
    ],
    [
      "a stored photo name with a path",
      "POST",
      "/api/photos/bulk",
      {
        eventId: E.cycling,
        albumTitle: "",
        albumFolder: "GENERAL",
        photos: [{ filename: "../x.webp", originalFilename: "x.jpg" }],
      },
      "INVALID_FILENAME",
    ],
    [
      "a bib cell of the wrong height",
      "POST",
      `/api/events/${E.cycling}/dorsal-config`,
      { expected_digits: 3, plantillas: { 1: [[[0, 0, 0, 0, 0, 0]]] }, referencias: [] },
      "VALIDATION_ERROR",
    ],
    [
      "a discount over 100 %",
      "POST",
      "/api/pricing",
      { eventId: E.cycling, basePrice: 5, tiers: [{ minQty: 1, discountPct: 120 }], isActive: true },
      "VALIDATION_ERROR",
    ],
    ["an unknown plan", "PATCH", `/api/users/usr-sinplan/subscription`, { planCode: "gold" }, "UNKNOWN_PLAN"],
    [
      "a retention window not offered",
      "POST",
      "/api/events/retention/cleanup",
      { retentionDays: 7, dryRun: true },
      "VALIDATION_ERROR",
    ],
  ])("refuses %s", async (_case, method, path, json, code) => {
    const { accessToken: token } = await h.login("operator");
    const res = await h.call(method, path, { token, json });
    expect([400, 409]).toContain(res.status);
    expect(res.body).toMatchObject({ code });
  });

  it("answers 400 for a body that is not JSON", async () => {
    const broken = await fetch(`${h.base}/api/auth/login`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: '{"email":',
    });
    expect(broken.status).toBe(400);
    expect(await broken.json()).toMatchObject({ code: "INVALID_JSON" });
  });

  it.each([
    ["a text file", Buffer.from("hola"), "a.txt", "text/plain"],
    [
      "an SVG, which could carry script",
      Buffer.from('<svg xmlns="http://www.w3.org/2000/svg"><script>1</script></svg>'),
      "a.svg",
      "image/svg+xml",
    ],
  ])("refuses %s as an image", async (_case, bytes, name, type) => {
    const { accessToken: token } = await h.login("photographer");
    const res = await h.call("POST", "/api/users/me/watermark-image", { token, form: imageForm(bytes, name, type) });
    expect(res.status).toBe(400);
    expect(res.body).toMatchObject({ code: "INVALID_IMAGE" });
  });
});

describe("registering photos by name", () => {
  const register = async (filenames: string[]) => {
    const { accessToken: token } = await h.login("photographer");
    const photos = filenames.map((filename) => ({ filename, originalFilename: filename.replace(/\.webp$/, ".jpg") }));
    const res = await h.call("POST", "/api/photos/bulk", {
      token,
      json: { eventId: E.cycling, albumTitle: "", albumFolder: "GENERAL", photos },
    });
    const page = await h.call("GET", `/api/photos/album/${SEED_IDS.albums.cycling}/admin?page=1&pageSize=100`, {
      token,
    });
    return { res, stored: (page.body as { data: { filename: string }[] }).data.map((p) => p.filename) };
  };

  it.each([
    ["a back slash", "back\\slash.webp"],
    ["a slash", "a/b.webp"],
    ["a parent folder", "../x.webp"],
    ["a name without .webp", "foto.jpg"],
  ])("refuses the whole batch for %s, naming no file", async (_case, name) => {
    const { res, stored } = await register(["bien.webp", name]);
    expect(res.status).toBe(400);
    expect(res.body).toMatchObject({
      code: "INVALID_FILENAME",
      error: "Cada foto necesita un filename .webp sin carpetas",
    });
    expect(stored).toEqual([]);
  });

  it("keeps any other name, dots and blanks included", async () => {
    const names = ["foto..1.webp", "mi foto #1.webp", "..webp", "B.WEBP"];
    const { res, stored } = await register(names);
    expect(res.status).toBe(201);
    expect(stored).toEqual(names);
  });
});

describe("assigning a plan", () => {
  it.each<[string, string, number]>([
    ["a photographer", SEED_ACCOUNTS.noPlan.id, 200],
    ["a buyer", SEED_ACCOUNTS.customer.id, 400],
    ["a buyer who cannot sign in", SEED_IDS.customers.carlos, 400],
  ])("to %s (%s) answers %i", async (_case, id, status) => {
    const { accessToken: token } = await h.login("operator");
    const res = await h.call("PATCH", `/api/users/${id}/subscription`, { token, json: { planCode: "pro" } });
    expect(res.status).toBe(status);
    if (status === 400) {
      expect(res.body).toMatchObject({ error: "Solo los fotógrafos tienen plan" });
      expect((await h.call("GET", `/api/users/${id}/subscription`, { token })).body).toEqual({ subscription: null });
    }
  });
});
