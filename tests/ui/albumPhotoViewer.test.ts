import type { Locator, Page } from "@playwright/test";
import { answerApi, expect, test, toast, watchApi } from "./support/fixtures";
import { hostCalls } from "./support/fakeHost";
import { holdApi } from "./support/heldApi";
import { expectNamedIconButton } from "./support/iconButtons";
import { FakeDisk, freshEvent, openAlbumRow, registerPhotos, type TestEvent } from "./support/uploadFixtures";
import { pressInBubble } from "./support/bubble";

const viewer = (page: Page) => page.locator(".ant-modal").filter({ hasText: "Fotos de" });
const tiles = (page: Page) => viewer(page).getByTestId("photo-tile");
const tile = (page: Page, filename: string) => tiles(page).filter({ has: page.getByText(filename, { exact: true }) });
const more = (page: Page) => viewer(page).getByRole("button", { name: /Cargar más/ });
const count = (page: Page) => viewer(page).getByText(/foto\(s\) en este álbum\./);

/** Still shown 7 s after it came (past the 3 or 6 s of other toasts), gone after 8 s. */
async function expectShownFor8Seconds(page: Page, notice: Locator) {
  // The page's clock stops a moment (under 1 s) after the toast came.
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 500);
  await page.clock.runFor(6_500);
  await expect(notice).toBeVisible();
  await page.clock.runFor(1_500);
  // Time runs again, so the toast's leaving animation can end.
  await page.clock.resume();
  await expect(notice).toHaveCount(0);
}

async function openViewer(page: Page, event: TestEvent, disk = new FakeDisk()) {
  await disk.install(page);
  await openAlbumRow(page, event);
  await page.getByRole("button", { name: "Ver fotos" }).click();
  await expect(viewer(page)).toBeVisible();
}

async function deletePhoto(page: Page, filename: string) {
  await tile(page, filename).locator("button").nth(1).click();
  const bubble = page.locator(".ant-popover").filter({ hasText: "¿Eliminar esta foto?" }).last();
  await expect(bubble).toContainText("La foto sale de la galería y de tu cuota. No se puede deshacer.");
  await pressInBubble(bubble, "Eliminar");
}

const photoName = (n: number) => `${String(n).padStart(4, "0")}.webp`;

const THUMBS = "http://127.0.0.1:9/t";
const PIXEL = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg==",
  "base64",
);

/** Thumbnails under THUMBS load, except the ones named "missing". */
async function serveThumbnails(page: Page) {
  await page.route(`${THUMBS}/**`, (route) =>
    route.request().url().includes("missing")
      ? route.fulfill({ status: 404 })
      : route.fulfill({ status: 200, contentType: "image/png", body: PIXEL }),
  );
}

test.describe("album photo viewer", () => {
  test("pages through 250 photos on demand", async ({ page }) => {
    const event = await freshEvent();
    await registerPhotos(event, 250);
    const api = watchApi(page);
    await openViewer(page, event);
    await expect(count(page)).toHaveText("250 foto(s) en este álbum.");
    await expect(tiles(page)).toHaveCount(100);
    await expect(more(page)).toHaveText("Cargar más (150 restantes)");
    await more(page).click();
    await expect(tiles(page)).toHaveCount(200);
    await more(page).click();
    await expect(tiles(page)).toHaveCount(250);
    await expect(more(page)).toHaveCount(0);
    expect(api.filter((c) => c.startsWith("GET /photos/album/"))).toEqual(
      Array(3).fill(`GET /photos/album/${event.album.id}/admin`),
    );
  });

  test("deletes after confirmation, and Cargar más skips no photo afterwards", async ({ page }) => {
    const event = await freshEvent();
    await registerPhotos(event, 250);
    await openViewer(page, event);
    for (const [i, n] of [1, 50, 100].entries()) {
      await deletePhoto(page, photoName(n));
      await expect(page.getByTestId("deleted")).toHaveText(String(i + 1));
      await expect(toast(page, "Foto eliminada").last()).toBeVisible();
    }
    await expect(count(page)).toHaveText("247 foto(s) en este álbum.");
    await expect(more(page)).toHaveText("Cargar más (150 restantes)");
    while ((await more(page).count()) > 0) {
      const before = await tiles(page).count();
      await more(page).click();
      await expect.poll(() => tiles(page).count()).toBeGreaterThan(before);
    }
    const names = await tiles(page).locator(".ant-typography").allTextContents();
    expect(new Set(names).size).toBe(247);
    expect(names).toContain(photoName(101));
  });

  test("a photo whose deletion runs cannot be deleted again; a refusal keeps it and shows for 8 s", async ({
    page,
  }) => {
    await page.clock.install();
    const event = await freshEvent();
    await registerPhotos(event, 3);
    await openViewer(page, event);
    const remove = await holdApi(page, "DELETE", "/photos/*");
    await deletePhoto(page, photoName(2));
    await expect(tile(page, photoName(2)).locator("button").nth(1)).toHaveClass(/ant-btn-loading/);
    await tile(page, photoName(2)).locator("button").nth(1).click({ force: true });
    await expect(page.locator(".ant-popover:visible")).toHaveCount(0);
    remove.answer({
      status: 409,
      json: { error: "La foto está en un pedido y no se puede eliminar", code: "PHOTO_IN_ORDER" },
    });
    const refusal = toast(page, "La foto está en un pedido y no se puede eliminar");
    await expect(refusal.locator(".ant-message-error")).toBeVisible();
    expect(remove.arrivals()).toBe(1);
    await expect(tiles(page)).toHaveCount(3);
    await expectShownFor8Seconds(page, refusal);
  });

  test("a tile's turn and delete buttons say their names on hover", async ({ page }) => {
    const event = await freshEvent();
    await registerPhotos(event, 1);
    await openViewer(page, event);
    const buttons = tile(page, photoName(1)).getByRole("button");
    await expectNamedIconButton(buttons.nth(0), `Girar ${photoName(1)}`);
    await expectNamedIconButton(buttons.nth(1), `Eliminar ${photoName(1)}`);
  });

  test("the empty state shows only when nothing is left on the server", async ({ page }) => {
    const event = await freshEvent();
    await openViewer(page, event);
    await expect(viewer(page).getByText("Este álbum todavía no tiene fotos.")).toBeVisible();
    await expect(viewer(page).locator(".ant-modal-title")).toHaveText("Fotos del álbum");
  });

  test("after deleting every photo shown, the rest is still offered", async ({ page }) => {
    const event = await freshEvent();
    await registerPhotos(event, 101);
    const first = {
      status: 200,
      json: {
        data: [
          {
            id: "only",
            filename: "only.webp",
            originalFilename: null,
            thumbUrl: "http://127.0.0.1:9/x.webp",
            dorsalNumbers: [],
          },
        ],
        meta: { total: 2, page: 1, totalPages: 2 },
      },
    };
    const pages = await holdApi(page, "GET", `/photos/album/${event.album.id}/admin*`);
    await answerApi(page, "DELETE", "/photos/only", { status: 204 });
    await openViewer(page, event);
    pages.answer(first);
    await deletePhoto(page, "only.webp");
    await expect(count(page)).toHaveText("1 foto(s) en este álbum.");
    await expect(viewer(page).getByText("Este álbum todavía no tiene fotos.")).toHaveCount(0);
    await expect(more(page)).toHaveText("Cargar más (1 restantes)");
  });

  test("a page that cannot be loaded: the toast; an answer of an earlier opening is dropped", async ({ page }) => {
    const event = await freshEvent();
    await registerPhotos(event, 2);
    const pages = await holdApi(page, "GET", `/photos/album/${event.album.id}/admin*`);
    await openViewer(page, event);
    await expect(viewer(page).locator(".ant-spin")).toBeVisible();
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Ver fotos" }).click();
    await expect.poll(() => pages.waiting()).toBe(2);
    pages.answer({ status: 500, json: {} });
    pages.answer();
    await expect(tiles(page)).toHaveCount(2);
    await expect(toast(page, "No se pudieron cargar las fotos del álbum")).toHaveCount(0);

    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Ver fotos" }).click();
    pages.answer({ status: 500, json: { error: "Álbum no disponible" } });
    await expect(toast(page, "Álbum no disponible").locator(".ant-message-error")).toBeVisible();
    await expect(viewer(page).getByText("Este álbum todavía no tiene fotos.")).toBeVisible();
  });

  test("shows each photo's bib numbers; a thumbnail that does not load leaves the grey box", async ({ page }) => {
    const event = await freshEvent();
    await serveThumbnails(page);
    const photo = (id: string, dorsalNumbers: Array<string | number>) => ({
      id,
      filename: `${id}.webp`,
      originalFilename: null,
      thumbUrl: `${THUMBS}/${id === "b" ? "missing" : id}.png`,
      dorsalNumbers,
    });
    await answerApi(page, "GET", `/photos/album/${event.album.id}/admin?page=1&pageSize=100`, {
      status: 200,
      json: { data: [photo("a", ["101", 245]), photo("b", [])], meta: { total: 2, page: 1, totalPages: 1 } },
    });
    await openViewer(page, event);
    await expect(tile(page, "a.webp")).toContainText("#101 #245");
    await expect(tile(page, "b.webp").locator("span").filter({ hasText: "#" })).toHaveCount(0);
    await expect(tile(page, "a.webp").getByRole("img", { name: "a.webp" })).toBeVisible();
    await expect(tile(page, "b.webp").getByRole("img")).toHaveCount(0);
  });
});

test.describe("turning a stored photo", () => {
  const stored = (thumbUrl: string) => ({
    status: 200,
    json: {
      data: [{ id: "p1", filename: "IMG_1.webp", originalFilename: "IMG_1.JPG", thumbUrl, dorsalNumbers: [] }],
      meta: { total: 1, page: 1, totalPages: 1 },
    },
  });

  async function turn(page: Page, side: "izquierda" | "derecha") {
    await viewer(page).getByRole("button", { name: "Girar IMG_1.webp" }).click();
    await page.getByRole("menuitem", { name: `Girar 90° a la ${side}` }).click();
  }

  test("turns right and left through the host and fetches the thumbnail again", async ({ page }) => {
    const event = await freshEvent();
    await answerApi(
      page,
      "GET",
      `/photos/album/${event.album.id}/admin?page=1&pageSize=100`,
      stored(`${THUMBS}/IMG_1.webp?v=1`),
    );
    await serveThumbnails(page);
    await openViewer(page, event);
    await turn(page, "derecha");
    await expect(
      toast(page, "Girada a la derecha. La galería puede tardar unos minutos en mostrarla (caché)."),
    ).toBeVisible();
    await turn(page, "izquierda");
    await expect(
      toast(page, "Girada a la izquierda. La galería puede tardar unos minutos en mostrarla (caché)."),
    ).toBeVisible();
    const rotations = (await hostCalls(page)).filter((c) => c.name === "rotate_photo_bunny").map((c) => c.args);
    expect(rotations).toEqual([
      {
        bunnyZone: "demo-zone",
        bunnyPassword: "demo-storage-password",
        bunnyEndpoint: expect.any(String),
        folder: `${event.bunnyFolder}/${event.album.folder}`,
        filename: "IMG_1.webp",
        originalFilename: "IMG_1.JPG",
        degrees: 90,
      },
      expect.objectContaining({ degrees: 270 }),
    ]);
    await expect(tile(page, "IMG_1.webp").getByRole("img")).toHaveAttribute(
      "src",
      /^http:\/\/127\.0\.0\.1:9\/t\/IMG_1\.webp\?v=1&r=\d+&r=\d+$/,
    );
  });

  test("a refused turn shows the host's text for 8 s and keeps the address", async ({ page }) => {
    await page.clock.install();
    const event = await freshEvent();
    await answerApi(
      page,
      "GET",
      `/photos/album/${event.album.id}/admin?page=1&pageSize=100`,
      stored(`${THUMBS}/IMG_1.webp`),
    );
    await serveThumbnails(page);
    const disk = new FakeDisk();
    disk.rotation = { status: 400, json: "No se encontró ningún fichero de IMG_1.webp en Bunny" };
    await openViewer(page, event, disk);
    await turn(page, "derecha");
    const refusal = toast(page, "No se encontró ningún fichero de IMG_1.webp en Bunny");
    await expect(refusal.locator(".ant-message-error")).toBeVisible();
    await expect(tile(page, "IMG_1.webp").getByRole("img")).toHaveAttribute("src", "http://127.0.0.1:9/t/IMG_1.webp");
    await expectShownFor8Seconds(page, refusal);
  });

  test("without a storage zone nothing is turned", async ({ page }) => {
    const event = await freshEvent();
    await answerApi(
      page,
      "GET",
      `/photos/album/${event.album.id}/admin?page=1&pageSize=100`,
      stored("http://127.0.0.1:9/t/IMG_1.webp"),
    );
    await answerApi(page, "GET", "/settings", {
      status: 200,
      json: { bunnyStorageZone: "", bunnyStoragePassword: "x", bunnyStorageEndpoint: "", whatsappNumber: "" },
    });
    await openViewer(page, event);
    await turn(page, "derecha");
    await expect(
      toast(page, "No se pudo leer la configuración de almacenamiento").locator(".ant-message-error"),
    ).toBeVisible();
    expect((await hostCalls(page)).filter((c) => c.name === "rotate_photo_bunny")).toEqual([]);
  });
});
