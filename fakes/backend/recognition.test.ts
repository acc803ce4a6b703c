import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { SEED_IDS } from "./seed.ts";
import { Harness } from "./test-support/harness.ts";

const { trail, cycling } = SEED_IDS.events;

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

const status = async (eventId: string) =>
  (await h.call("GET", `/api/events/${eventId}/ocr-status`, { token })).body as Record<string, unknown>;
const eventStatus = async (eventId: string) =>
  ((await h.call("GET", `/api/events/admin/${eventId}`, { token })).body as { status: string }).status;

function register(names: string[], detectDorsals = true) {
  return h.call("POST", "/api/photos/bulk", {
    token,
    json: {
      eventId: cycling,
      albumTitle: "",
      albumFolder: "GENERAL",
      detectDorsals,
      photos: names.map((n) => ({ filename: n.replace(/\.[^.]*$/, ".webp"), originalFilename: n })),
    },
  });
}

describe("recognition jobs", () => {
  it("run from queued through processing to done or failed, and the event turns ready", async () => {
    expect((await register(["dorsal_123_456.jpg", "IMG_fail_1.jpg", "foto_12.png"])).status).toBe(201);
    expect(await status(cycling)).toMatchObject({ complete: false, total: 3, pending: 3, processing: 0, done: 0 });
    expect(await eventStatus(cycling)).toBe("processing");

    await h.control("POST", "/ocr", { steps: 1 });
    expect(await status(cycling)).toMatchObject({ complete: false, pending: 0, processing: 3 });

    await h.control("POST", "/ocr", { steps: 1 });
    const done = await status(cycling);
    expect(done).toMatchObject({ complete: true, total: 3, done: 2, failed: 1, processing: 0, pending: 0 });
    expect(done.photos).toEqual([
      expect.objectContaining({ filename: "dorsal_123_456.webp", dorsalNumbers: ["123", "456"], ocrStatus: "done" }),
      expect.objectContaining({ filename: "IMG_fail_1.webp", dorsalNumbers: [], ocrStatus: "failed" }),
      expect.objectContaining({ filename: "foto_12.webp", dorsalNumbers: [], ocrStatus: "done" }),
    ]);
    expect(await eventStatus(cycling)).toBe("ready");
  });

  it("finish by themselves over time when the clock ticks", async () => {
    await h.control("POST", "/ocr", { tickMs: 20 });
    await register(["a_101.jpg", "b_202.jpg"]);
    const deadline = Date.now() + 3000;
    while (!(await status(cycling)).complete && Date.now() < deadline) await new Promise((r) => setTimeout(r, 25));
    expect(await status(cycling)).toMatchObject({ complete: true, done: 2 });
    await h.control("POST", "/ocr", { tickMs: 0 });
  });

  it("read the bib length from the event configuration", async () => {
    await h.call("POST", `/api/events/${cycling}/dorsal-config`, {
      token,
      json: { expected_digits: 2, plantillas: {}, referencias: [] },
    });
    await register(["dorsal_12_345.jpg"]);
    await h.control("POST", "/ocr", { steps: 2 });
    expect(((await status(cycling)).photos as { dorsalNumbers: string[] }[])[0]?.dorsalNumbers).toEqual(["12"]);
  });

  it("are not made when detection is off", async () => {
    await register(["x_123.jpg"], false);
    expect(await status(cycling)).toMatchObject({ complete: true, total: 0 });
    expect(await eventStatus(cycling)).toBe("ready");
  });
});

describe("publishing while recognition is unfinished", () => {
  it('is refused with "OCR jobs are still pending" in `error` until the jobs are discarded', async () => {
    const refused = await h.call("PATCH", `/api/events/${trail}/publish`, { token });
    expect(refused.status).toBe(409);
    expect((refused.body as { error: string }).error).toContain("OCR jobs are still pending");

    const discarded = await h.call("POST", `/api/events/${trail}/ocr/discard`, { token });
    expect(discarded.body).toEqual({ discarded: 4 });
    expect(await status(trail)).toMatchObject({ complete: true, pending: 0, processing: 0 });
    expect((await h.call("POST", `/api/events/${trail}/ocr/discard`, { token })).body).toEqual({ discarded: 0 });

    expect((await h.call("PATCH", `/api/events/${trail}/publish`, { token })).status).toBe(200);
    expect(await eventStatus(trail)).toBe("published");
  });
});

describe("requeuing recognition", () => {
  it("queues failed and discarded photos again and counts stuck jobs as recovered", async () => {
    await h.control("POST", "/ocr", { steps: 1 }); // trail: one job finishes, three start processing
    expect(await status(trail)).toMatchObject({ processing: 3, pending: 0 });
    expect((await h.call("POST", `/api/events/${trail}/ocr/retry`, { token })).body).toEqual({
      pending: 3,
      recovered: 3,
    });

    await h.call("POST", `/api/events/${trail}/ocr/discard`, { token });
    expect((await h.call("POST", `/api/events/${trail}/ocr/retry`, { token })).body).toEqual({
      pending: 3,
      recovered: 0,
    });
    expect((await h.call("POST", `/api/events/${cycling}/ocr/retry`, { token })).body).toEqual({
      pending: 0,
      recovered: 0,
    });
  });
});
