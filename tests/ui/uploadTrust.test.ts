import type { Page } from "@playwright/test";
import { answerApi, backendUrl, expect, test, watchApi } from "./support/fixtures";
import { scaled } from "../waits";
import { hostCalls } from "./support/fakeHost";
import { holdApi } from "./support/heldApi";
import {
  FOLDER,
  FakeDisk,
  entries,
  freshEvent,
  openAlbumRow,
  registerPhotos,
  type TestEvent,
} from "./support/uploadFixtures";

// Uploads a photographer can trust: retry without starting over, names already in the album, a session that ends
// during a batch, and a batch of thousands of photos.

const wizard = (page: Page) => page.locator(".ant-modal").filter({ hasText: "Subir fotos a" });
const retryButton = (page: Page) => wizard(page).getByRole("button", { name: "Reintentar" });
const errorText = (page: Page) => wizard(page).locator(".ant-alert-error .ant-alert-description");
const done = (page: Page, count: number) => wizard(page).getByText(`${count} foto(s) añadidas a "Fotos del evento"`);

async function start(page: Page, disk: FakeDisk, event?: TestEvent) {
  const own = event ?? (await freshEvent());
  await disk.install(page);
  await openAlbumRow(page, own);
  await page.getByRole("button", { name: "Subir fotos" }).click();
  await wizard(page).getByRole("checkbox", { name: "Detectar dorsales" }).uncheck();
  return own;
}

const callsOf = async (page: Page, name: string) =>
  (await hostCalls(page)).filter((c) => c.name === name).map((c) => c.args as Record<string, string>);
const sent = async (page: Page) =>
  (await callsOf(page, "upload_to_bunny")).map((u) => `${u.folder.endsWith(".thumbs") ? ".thumbs/" : ""}${u.filename}`);

async function registered(event: TestEvent): Promise<string[]> {
  const response = await fetch(`${backendUrl()}/api/photos/album/${event.album.id}/admin?page=1&pageSize=100`, {
    headers: { Authorization: `Bearer ${event.token}` },
  });
  return ((await response.json()) as { data: Array<{ originalFilename: string }> }).data.map((p) => p.originalFilename);
}

test.describe('"Reintentar" goes on with the same batch', () => {
  const once = <T>(fault: T) => {
    let used = false;
    return () => (used ? null : ((used = true), fault));
  };
  // One conversion at a time, so that what was stored before the failure is the same on every run.
  test.beforeEach(async ({ page }) => {
    await page.addInitScript(() => Object.defineProperty(navigator, "hardwareConcurrency", { get: () => 1 }));
  });

  // What fails once, the failure told, what the retry sends and converts again, and the one object sent twice (after its refusal).
  const cases: Array<
    [string, (disk: FakeDisk, page: Page) => Promise<void> | void, string, string[], string[], string[]]
  > = [
    [
      "a copy's upload refused: its stored source is not sent again",
      (d) => {
        const fault = once({ status: 400, json: "Bunny upload failed (503 Service Unavailable): busy" });
        d.upload = (u) =>
          u.filename === "b.webp" && !u.folder.endsWith(".thumbs") ? (fault() ?? { json: "" }) : { json: "" };
      },
      "No se pudo subir b.png: Bunny upload failed (503 Service Unavailable): busy",
      ["b.webp", ".thumbs/b.webp", "c.webp", ".thumbs/c.webp"],
      [],
      ["b.webp"],
    ],
    [
      "a conversion refused: the copies still on disk are reused",
      (d) => {
        const fault = once({
          json: { success: false, output_path: "", thumb_path: "", error: "ImageMagick error: busy" },
        });
        const convert = d.conversion;
        d.conversion = (name) => (name === "b.png" ? (fault() ?? convert(name)) : convert(name));
      },
      "No se pudo convertir b.png: ImageMagick error: busy",
      ["b.png", "b.webp", ".thumbs/b.webp", "c.webp", ".thumbs/c.webp"],
      ["b.png"],
      [],
    ],
    [
      "the registration refused: only the registration runs again",
      (_d, p) => answerApi(p, "POST", "/photos/bulk", { status: 502, body: "Bad gateway" }, { times: 1 }),
      "No se pudieron registrar las fotos",
      [],
      [],
      [],
    ],
  ];

  for (const [what, arrange, failure, sentAgain, convertedAgain, sentTwice] of cases) {
    test(what, async ({ page }) => {
      const api = watchApi(page);
      const disk = new FakeDisk();
      await arrange(disk, page);
      const event = await start(page, disk);
      await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
      await expect(errorText(page)).toHaveText(failure);
      const before = { sent: (await sent(page)).length, converted: (await callsOf(page, "convert_to_webp")).length };

      await retryButton(page).click();
      await expect(done(page, 3)).toBeVisible();
      expect((await sent(page)).slice(before.sent)).toEqual(sentAgain);
      expect(
        (await callsOf(page, "convert_to_webp"))
          .slice(before.converted)
          .map((c) => c.inputPath.slice(FOLDER.length + 1)),
      ).toEqual(convertedAgain);
      // Every object was stored once; the batch is registered once, in the photos' order.
      const all = await sent(page);
      expect(all.filter((name, i) => all.indexOf(name) !== i)).toEqual(sentTwice);
      expect(await registered(event)).toEqual(["a.jpg", "b.png", "c.webp"]);
      expect(api.filter((c) => c === "POST /photos/bulk").length).toBe(
        failure === "No se pudieron registrar las fotos" ? 2 : 1,
      );
      await expect.poll(() => callsOf(page, "cleanup_conversions")).toEqual([{ folder: FOLDER }]);
    });
  }

  test("a retry that fails again tells its own failure and offers Reintentar again", async ({ page }) => {
    const disk = new FakeDisk();
    let refusals = 0;
    disk.upload = (u) =>
      u.filename === "c.webp" && !u.folder.endsWith(".thumbs")
        ? { status: 400, json: `Bunny upload failed (500): vez ${++refusals}` }
        : { json: "" };
    await start(page, disk);
    await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
    await expect(errorText(page)).toHaveText("No se pudo subir c.webp: Bunny upload failed (500): vez 1");
    await retryButton(page).click();
    await expect(errorText(page)).toHaveText("No se pudo subir c.webp: Bunny upload failed (500): vez 2");
    await expect(retryButton(page)).toBeVisible();
    expect((await sent(page)).filter((name) => name === "a.jpg")).toHaveLength(1);
  });
});

test.describe("progress a photographer can read", () => {
  test("the time left shows once two photos are stored", async ({ page }) => {
    const disk = new FakeDisk();
    disk.listing = { json: entries("a.jpg", "b.jpg", "c.jpg") };
    let letGo!: () => void;
    const held = new Promise<void>((resolve) => (letGo = resolve));
    disk.upload = (u) => (u.filename.startsWith("c.") ? held.then(() => ({ json: "" })) : { json: "" });
    await start(page, disk);
    await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
    await expect(wizard(page).getByText("2 de 3 fotos")).toBeVisible();
    await expect(wizard(page).getByTestId("time-left")).toHaveText("Queda menos de 1 min");
    letGo();
    await expect(done(page, 3)).toBeVisible();
  });

  test("a batch of 2,000 photos draws only the rows in view, and brings the one being uploaded back into view", async ({
    page,
  }) => {
    test.slow();
    const disk = new FakeDisk();
    const names = Array.from({ length: 2000 }, (_, i) => `IMG_${String(i + 1).padStart(4, "0")}.jpg`);
    disk.listing = { json: entries(...names) };
    const gates = new Map(
      ["IMG_0003.jpg", "IMG_0004.jpg"].map((name) => {
        let open!: () => void;
        const promise = new Promise<void>((resolve) => (open = resolve));
        return [name, { promise, open }] as const;
      }),
    );
    disk.upload = (u) => gates.get(u.filename)?.promise.then(() => ({ json: "" })) ?? { json: "" };
    await start(page, disk);
    await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
    await expect(wizard(page).getByText("2 de 2000 fotos")).toBeVisible();
    const list = wizard(page).getByTestId("batch-items");
    const rows = wizard(page).getByTestId("batch-item");
    expect(await rows.count()).toBeLessThan(40);
    await expect(list).toHaveJSProperty("scrollHeight", 2000 * 24);
    // The photographer scrolls away; the next photo's upload brings its row back into view.
    await list.evaluate((element) => (element.scrollTop = element.scrollHeight));
    await expect(rows.filter({ hasText: "IMG_1999.jpg" })).toBeInViewport();
    await expect(rows.filter({ hasText: "IMG_0003.jpg" })).toHaveCount(0);
    gates.get("IMG_0003.jpg")!.open();
    await expect(rows.filter({ hasText: "IMG_0004.jpgsubiendo" })).toBeInViewport();
    expect(await rows.count()).toBeLessThan(40);
    gates.get("IMG_0004.jpg")!.open();
  });
});

test.describe("names already in the album", () => {
  test("are skipped, neither converted, sent nor registered, and the summary names them", async ({ page }) => {
    const event = await freshEvent();
    await registerPhotos(event, 2);
    const disk = new FakeDisk();
    disk.listing = { json: entries("0001.jpg", "0002.png", "0003.jpg") };
    await start(page, disk, event);
    await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
    await expect(done(page, 1)).toBeVisible();
    await expect(
      wizard(page).getByText("2 foto(s) ya estaban en el álbum y no se subieron: 0001.jpg, 0002.png"),
    ).toBeVisible();
    expect((await callsOf(page, "convert_to_webp")).map((c) => c.inputPath)).toEqual([`${FOLDER}/0003.jpg`]);
    expect(await sent(page)).toEqual(["0003.jpg", "0003.webp", ".thumbs/0003.webp"]);
    expect(await registered(event)).toEqual(["0001.jpg", "0002.jpg", "0003.jpg"]);
  });
});

test.describe("a session that ends during a batch", () => {
  test("stops the batch with its text; the page goes to sign-in only once the wizard is closed", async ({ page }) => {
    const disk = new FakeDisk();
    const event = await start(page, disk);
    const bulk = await holdApi(page, "POST", "/photos/bulk");
    await answerApi(page, "POST", "/auth/refresh", { status: 401, json: { error: "Sesión caducada" } });
    await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
    await expect.poll(() => bulk.waiting()).toBe(1);
    bulk.answer({ status: 401, json: { error: "Token expirado" } });
    await expect(errorText(page)).toHaveText(
      "Tu sesión terminó durante la subida. Inicia sesión de nuevo y vuelve a subir la carpeta: las fotos ya guardadas no se suben otra vez.",
    );
    await expect(retryButton(page)).toHaveCount(0);
    await page.waitForTimeout(scaled(500));
    expect(new URL(page.url()).pathname).toBe("/harness/upload.html");
    await wizard(page).getByRole("button", { name: "Cerrar" }).click();
    await page.locator(".ant-modal-confirm").getByRole("button", { name: "Descartar" }).click();
    await page.waitForURL((url) => url.pathname === "/login");
    // The conversion folder went before the page did.
    expect(disk.conversionFolder).toBeNull();
    expect(event.id).toBeTruthy();
  });
});
