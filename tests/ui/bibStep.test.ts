import type { Page } from "@playwright/test";
import { expect, test, toast, watchApi } from "./support/fixtures";
import { hostCalls } from "./support/fakeHost";
import { holdApi } from "./support/heldApi";
import { expectNamedIconButton } from "./support/iconButtons";
import { expectFitsWindow } from "./support/screenFit";
import {
  FOLDER,
  FakeDisk,
  entries,
  freshEvent,
  openAlbumRow,
  openWizardOnEventPage,
  pngBytes,
  saveConfig,
  type TestEvent,
} from "./support/uploadFixtures";
import { scaled } from "../waits";

const wizard = (page: Page) => page.locator(".ant-modal").filter({ hasText: "Subir fotos a" });
const strip = (page: Page) => wizard(page).getByTestId("photo-strip");
const area = (page: Page) => wizard(page).getByTestId("drawing-area");
const numberField = (page: Page) => wizard(page).getByPlaceholder(/Número de la placa/);
const markButton = (page: Page) => wizard(page).getByRole("button", { name: "Marcar como referencia" });
const plateRows = (page: Page) => wizard(page).getByTestId("plate-row");
const coveredTags = (page: Page) => wizard(page).getByTestId("covered-digits").locator(".ant-tag-green");

// A 400 x 300 photo with the plate 1 2 1 (glyphs 30 x 60, 20 apart) from (100, 100), and a flat grey patch.
const one = (x: number, y: number) => (y < 30 || x >= 15 ? 0 : 255);
const two = (x: number, y: number) => (y >= 30 || x < 15 ? 0 : 255);
function plateGray(x: number, y: number): number {
  if (x >= 250 && x < 390 && y >= 200 && y < 290) return 128;
  if (y < 100 || y >= 160) return 255;
  const slot = Math.floor((x - 100) / 50);
  const inSlot = (x - 100) % 50;
  if (x < 100 || slot > 2 || inSlot >= 30) return 255;
  return (slot === 1 ? two : one)(inSlot, y - 100);
}
const PLATE_PHOTO = pngBytes(400, 300, plateGray);
const TALL_PHOTO = pngBytes(300, 400, () => 200);

async function toBibStep(page: Page, disk = new FakeDisk(), event?: TestEvent) {
  const own = event ?? (await freshEvent());
  disk.listing = { json: entries("a.jpg", "b.png", "c.webp") };
  disk.read = () => ({ json: PLATE_PHOTO });
  await disk.install(page);
  await openAlbumRow(page, own);
  await page.getByRole("button", { name: "Subir fotos" }).click();
  await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
  await expect(wizard(page).getByText("Configura los dorsales del evento")).toBeVisible();
  return own;
}

async function selectPhoto(page: Page, name: string) {
  await strip(page).getByRole("img", { name }).click();
}

/** Drags a box between two points given in the photo's own pixels. */
async function drag(page: Page, from: [number, number], to: [number, number]) {
  const photo = area(page).locator("img");
  await expect(photo).toBeVisible();
  // In a small window the photo may lie below the fold of the dialog's scrolling body.
  await photo.scrollIntoViewIfNeeded();
  const box = (await photo.boundingBox())!;
  const natural = await photo.evaluate((img: HTMLImageElement) => img.naturalWidth);
  const scale = box.width / natural;
  const at = ([x, y]: [number, number]) => [box.x + x * scale, box.y + y * scale] as const;
  await page.mouse.move(...at(from));
  await page.mouse.down();
  await page.mouse.move(...at(to), { steps: 4 });
  await page.mouse.up();
}

async function markPlate(
  page: Page,
  photo: string,
  numero: string,
  from: [number, number] = [95, 95],
  to: [number, number] = [235, 165],
) {
  await selectPhoto(page, photo);
  await drag(page, from, to);
  await numberField(page).fill(numero);
  await numberField(page).press("Enter");
}

const warning = (page: Page, text: string) => toast(page, text).locator(".ant-message-warning");

test.describe("the bib step", () => {
  test("refuses a plate in the order of its checks, then files it under the photo's own name", async ({ page }) => {
    const disk = new FakeDisk();
    let letRead!: () => void;
    const read = new Promise<void>((resolve) => (letRead = resolve));
    const api = watchApi(page);
    const event = await toBibStep(page, disk);
    disk.read = () => read.then(() => ({ json: PLATE_PHOTO }));

    await selectPhoto(page, "a.jpg");
    await expect(area(page)).toContainText("Cargando la foto…");
    await markButton(page).click();
    await expect(warning(page, "Espera a que cargue la foto")).toBeVisible();
    letRead();

    await expect(area(page).locator("img")).toHaveAttribute("alt", "a.jpg");
    const noBox = warning(page, "Arrastra un recuadro sobre la fila de números de la placa");
    await markButton(page).click();
    await expect(noBox).toBeVisible();
    await expect(noBox).toHaveCount(0);
    await drag(page, [100, 100], [108, 160]);
    await numberField(page).fill("121");
    await markButton(page).click();
    await expect(noBox).toBeVisible();

    await drag(page, [95, 95], [235, 165]);
    await expect(wizard(page).getByTestId("drawn-box")).toBeVisible();
    await numberField(page).fill("12");
    await markButton(page).click();
    await expect(warning(page, "El número de la placa debe tener 3 dígito(s)")).toBeVisible();

    await drag(page, [95, 95], [235, 330]);
    await numberField(page).fill("121");
    await markButton(page).click();
    await expect(warning(page, "El recuadro se sale de la foto")).toBeVisible();

    await drag(page, [255, 205], [385, 285]);
    await markButton(page).click();
    await expect(warning(page, "Las celdas del 1 no se parecen (coherencia 0.00): ajusta el recuadro")).toBeVisible();
    // A refused box keeps the photo, the box and the number for another try.
    await expect(numberField(page)).toHaveValue("121");

    await drag(page, [95, 95], [235, 165]);
    await markButton(page).click();
    await expect(
      toast(page, "Placa añadida: el motor verificará cada dígito contra la tipografía del evento"),
    ).toBeVisible();
    await expect(area(page)).toHaveCount(0);
    await expect(plateRows(page)).toHaveText(["121a.jpg"]);
    await expect(wizard(page).getByText("Placas de referencia (1/4)")).toBeVisible();
    await expect(coveredTags(page)).toHaveText(["1", "2"]);

    for (const photo of ["b.png", "c.webp", "a.jpg"]) await markPlate(page, photo, "121");
    await expect(wizard(page).getByText("Placas de referencia (4/4)")).toBeVisible();
    await markPlate(page, "b.png", "121");
    await expect(warning(page, "Máximo 4 placas de referencia")).toBeVisible();
    await expect(plateRows(page)).toHaveCount(4);

    const saved = page.waitForRequest(
      (r) => r.method() === "POST" && r.url().endsWith(`/events/${event.id}/dorsal-config`),
    );
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    const body = (await saved).postDataJSON() as {
      expected_digits: number;
      plantillas: Record<string, number[][][]>;
      referencias: Array<{ filename: string; numero: string; box: Record<string, number> }>;
    };
    expect(body.expected_digits).toBe(3);
    expect(Object.keys(body.plantillas)).toEqual(["1", "2"]);
    expect(body.plantillas["1"]).toHaveLength(8);
    expect(body.plantillas["2"]).toHaveLength(4);
    for (const cell of [...body.plantillas["1"], ...body.plantillas["2"]]) {
      expect(cell).toHaveLength(32);
      expect(cell.every((row) => row.length >= 6 && row.length === cell[0].length)).toBe(true);
    }
    expect(body.referencias.map((r) => [r.filename, r.numero])).toEqual([
      ["a.jpg", "121"],
      ["b.png", "121"],
      ["c.webp", "121"],
      ["a.jpg", "121"],
    ]);
    for (const { box } of body.referencias) {
      expect(Math.abs(box.x - 95)).toBeLessThanOrEqual(2);
      expect(Math.abs(box.y - 95)).toBeLessThanOrEqual(2);
      expect(Math.abs(box.w - 140)).toBeLessThanOrEqual(2);
      expect(Math.abs(box.h - 70)).toBeLessThanOrEqual(2);
    }
    await expect(wizard(page).getByText("Analizando dorsales…")).toBeVisible();
    expect(api.filter((c) => c === "POST /photos/bulk")).toHaveLength(1);
  });

  test("the plate number keeps digits only, up to the bib length; a lower length keeps what was typed", async ({
    page,
  }) => {
    await toBibStep(page);
    await selectPhoto(page, "a.jpg");
    await numberField(page).pressSequentially("1a2 b3-4");
    await expect(numberField(page)).toHaveValue("123");
    const digits = wizard(page).getByRole("spinbutton");
    await digits.fill("4");
    await numberField(page).fill("");
    await numberField(page).pressSequentially("98765");
    await expect(numberField(page)).toHaveValue("9876");
    await expect(numberField(page)).toHaveAttribute("placeholder", "Número de la placa (4 dígitos)");
    await digits.fill("3");
    await expect(numberField(page)).toHaveValue("9876");
    await drag(page, [95, 95], [235, 165]);
    await markButton(page).click();
    await expect(warning(page, "El número de la placa debe tener 3 dígito(s)")).toBeVisible();
  });

  test("a new bib length removes the plates of another length; the stored digits stay covered", async ({ page }) => {
    const event = await freshEvent();
    const cell = Array.from({ length: 32 }, () => new Array<number>(6).fill(40));
    await saveConfig(event, {
      expected_digits: 3,
      plantillas: { "4": [cell], "7": [] },
      referencias: [{ filename: "antigua.jpg", numero: "447", box: { x: 1, y: 2, w: 30, h: 12 } }],
    });
    await toBibStep(page, new FakeDisk(), event);
    await expect(plateRows(page)).toHaveText(["447antigua.jpg"]);
    await expect(coveredTags(page)).toHaveText(["4", "7"]);
    await markPlate(page, "a.jpg", "121");
    await expect(coveredTags(page)).toHaveText(["1", "2", "4", "7"]);

    await wizard(page).getByRole("spinbutton").fill("4");
    await expect(
      toast(page, "Se quitaron 2 placa(s): su número no tiene 4 dígito(s)").locator(".ant-message-info"),
    ).toBeVisible();
    await expect(plateRows(page)).toHaveCount(0);
    await expect(coveredTags(page)).toHaveText(["4", "7"]);
  });

  test("removing a stored plate keeps its templates; Continuar saves them again with the length", async ({ page }) => {
    const event = await freshEvent();
    const cell = Array.from({ length: 32 }, () => new Array<number>(6).fill(40));
    await saveConfig(event, {
      expected_digits: 2,
      plantillas: { "4": [cell] },
      referencias: [{ filename: "antigua.jpg", numero: "44", box: { x: 1, y: 2, w: 30, h: 12 } }],
    });
    await toBibStep(page, new FakeDisk(), event);
    await expect(wizard(page).getByRole("spinbutton")).toHaveValue("2");
    await expectNamedIconButton(plateRows(page).getByRole("button"), "Quitar placa 44");
    await plateRows(page).getByRole("button").click();
    await expect(coveredTags(page)).toHaveText(["4"]);
    const saved = page.waitForRequest((r) => r.method() === "POST" && r.url().endsWith("/dorsal-config"));
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    expect((await saved).postDataJSON()).toEqual({ expected_digits: 2, plantillas: { "4": [cell] }, referencias: [] });
  });

  test("a photo read for an earlier selection is dropped: the plate goes under the photo shown", async ({ page }) => {
    const disk = new FakeDisk();
    await toBibStep(page, disk);
    let letFirst!: () => void;
    const first = new Promise<void>((resolve) => (letFirst = resolve));
    disk.read = (file) => (file.endsWith("a.jpg") ? first.then(() => ({ json: TALL_PHOTO })) : { json: PLATE_PHOTO });
    await selectPhoto(page, "a.jpg");
    await selectPhoto(page, "b.png");
    await expect(area(page).locator("img")).toHaveAttribute("alt", "b.png");
    letFirst();
    await page.waitForTimeout(scaled(300));
    await expect(area(page).locator("img")).toHaveAttribute("alt", "b.png");
    expect(
      await area(page)
        .locator("img")
        .evaluate((img: HTMLImageElement) => img.naturalWidth),
    ).toBe(400);
    await drag(page, [95, 95], [235, 165]);
    await numberField(page).fill("121");
    await markButton(page).click();
    await expect(plateRows(page)).toHaveText(["121b.png"]);
  });

  test("a photo that cannot be read: the toast, and nothing stays selected", async ({ page }) => {
    const disk = new FakeDisk();
    await toBibStep(page, disk);
    disk.read = () => ({ status: 400, json: "Failed to read file: No such file or directory (os error 2)" });
    await selectPhoto(page, "b.png");
    await expect(
      toast(page, "No se pudo leer la foto: Failed to read file: No such file or directory (os error 2)").locator(
        ".ant-message-error",
      ),
    ).toBeVisible();
    await expect(area(page)).toHaveCount(0);
    expect((await hostCalls(page)).filter((c) => c.name === "read_local_file").map((c) => c.args)).toEqual([
      { path: `${FOLDER}/b.png` },
    ]);
  });
});

test.describe("a stored configuration that could not be loaded", () => {
  test("is loaded again at Continuar and saved with what was set", async ({ page }) => {
    const event = await freshEvent();
    await saveConfig(event, {
      expected_digits: 3,
      plantillas: { "9": [] },
      referencias: [{ filename: "x.jpg", numero: "999", box: { x: 0, y: 0, w: 9, h: 9 } }],
    });
    const load = await holdApi(page, "GET", `/events/${event.id}/dorsal-config`);
    const loading = toBibStep(page, new FakeDisk(), event);
    await expect.poll(() => load.waiting()).toBe(1);
    load.answer({ status: 500, json: { error: "caído" } });
    await loading;
    await expect(plateRows(page)).toHaveCount(0);
    const saved = page.waitForRequest((r) => r.method() === "POST" && r.url().endsWith("/dorsal-config"));
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    await expect.poll(() => load.waiting()).toBe(1);
    load.answer();
    expect((await saved).postDataJSON()).toEqual({
      expected_digits: 3,
      plantillas: { "9": [] },
      referencias: [{ filename: "x.jpg", numero: "999", box: { x: 0, y: 0, w: 9, h: 9 } }],
    });
  });

  test("is left as it was when it still cannot be read and nothing was set", async ({ page }) => {
    const event = await freshEvent();
    const api = watchApi(page);
    const load = await holdApi(page, "GET", `/events/${event.id}/dorsal-config`);
    const loading = toBibStep(page, new FakeDisk(), event);
    await expect.poll(() => load.waiting()).toBe(1);
    load.answer({ status: 500 });
    await loading;
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    await expect.poll(() => load.waiting()).toBe(1);
    load.answer({ status: 500 });
    await expect(wizard(page).getByText("Analizando dorsales…")).toBeVisible();
    expect(api.filter((c) => c.startsWith("POST") && c.endsWith("/dorsal-config"))).toEqual([]);
  });

  test("answering after a plate was marked keeps that plate after the stored ones", async ({ page }) => {
    const event = await freshEvent();
    await saveConfig(event, {
      expected_digits: 3,
      plantillas: {},
      referencias: [{ filename: "x.jpg", numero: "999", box: { x: 0, y: 0, w: 9, h: 9 } }],
    });
    const load = await holdApi(page, "GET", `/events/${event.id}/dorsal-config`);
    await toBibStep(page, new FakeDisk(), event);
    await markPlate(page, "a.jpg", "121");
    await expect(plateRows(page)).toHaveText(["121a.jpg"]);
    load.answer();
    await expect(plateRows(page)).toHaveText(["999x.jpg", "121a.jpg"]);
  });
});

test.describe("a stored configuration that answers late", () => {
  const reference = (numero: string) => ({ filename: `${numero}.jpg`, numero, box: { x: 0, y: 0, w: 9, h: 9 } });
  const cell = Array.from({ length: 32 }, () => new Array<number>(6).fill(40));

  test("never raises the plates above 4: stored plates make room for the marked ones", async ({ page }) => {
    const event = await freshEvent();
    await saveConfig(event, {
      expected_digits: 3,
      plantillas: { "9": [cell] },
      referencias: ["111", "222", "333", "444"].map(reference),
    });
    const load = await holdApi(page, "GET", `/events/${event.id}/dorsal-config`);
    await toBibStep(page, new FakeDisk(), event);
    await markPlate(page, "a.jpg", "121");
    await markPlate(page, "b.png", "121");
    await expect(plateRows(page)).toHaveText(["121a.jpg", "121b.png"]);
    load.answer();
    await expect(plateRows(page)).toHaveText(["111111.jpg", "222222.jpg", "121a.jpg", "121b.png"]);
    await expect(wizard(page).getByText("Placas de referencia (4/4)")).toBeVisible();
    await expect(coveredTags(page)).toHaveText(["1", "2", "9"]);

    const saved = page.waitForRequest((r) => r.method() === "POST" && r.url().endsWith("/dorsal-config"));
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    const body = (await saved).postDataJSON() as {
      referencias: Array<{ numero: string }>;
      plantillas: Record<string, unknown[]>;
    };
    expect(body.referencias.map((r) => r.numero)).toEqual(["111", "222", "121", "121"]);
    expect(body.plantillas["9"]).toEqual([cell]);
  });

  test("drops stored plates of another length with the toast", async ({ page }) => {
    const event = await freshEvent();
    await saveConfig(event, {
      expected_digits: 4,
      plantillas: { "4": [cell] },
      referencias: ["4471", "4472"].map(reference),
    });
    const load = await holdApi(page, "GET", `/events/${event.id}/dorsal-config`);
    await toBibStep(page, new FakeDisk(), event);
    await markPlate(page, "a.jpg", "121");
    load.answer();
    await expect(
      toast(page, "Se quitaron 2 placa(s): su número no tiene 3 dígito(s)").locator(".ant-message-info"),
    ).toBeVisible();
    await expect(plateRows(page)).toHaveText(["121a.jpg"]);
    await expect(wizard(page).getByRole("spinbutton")).toHaveValue("3");
    await expect(coveredTags(page)).toHaveText(["1", "2", "4"]);
  });

  test("Continuar waits 10 s at most for a load that does not answer, then goes on as after a failed load", async ({
    page,
  }) => {
    await page.clock.install();
    const api = watchApi(page);
    const event = await freshEvent();
    await saveConfig(event, { expected_digits: 3, plantillas: { "9": [cell] }, referencias: ["999"].map(reference) });
    const load = await holdApi(page, "GET", `/events/${event.id}/dorsal-config`);
    await toBibStep(page, new FakeDisk(), event);
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 500);
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    await page.clock.runFor(9_000);
    await expect(wizard(page).getByText("Configura los dorsales del evento")).toBeVisible();
    // The photos may be stored meanwhile; their registration waits for the configuration.
    expect(api.filter((c) => c === "POST /photos/bulk")).toEqual([]);
    await page.clock.runFor(1_500);
    await page.clock.resume();
    await expect(wizard(page).getByText("Analizando dorsales…")).toBeVisible();
    // Nothing was set and the stored configuration was never read: it is left as it was.
    expect(api.filter((c) => c.startsWith("POST") && c.endsWith("/dorsal-config"))).toEqual([]);
    expect(load.arrivals()).toBe(1);
  });
});

test.describe("in the smallest window, 1024 x 700", () => {
  test.use({ viewport: { width: 1024, height: 700 } });

  test("four plates marked and a photo open: the body scrolls, Continuar and the close mark stay in sight", async ({
    page,
  }) => {
    const disk = new FakeDisk();
    disk.listing = { json: entries("a.jpg", "b.png", "c.webp") };
    disk.read = () => ({ json: PLATE_PHOTO });
    await disk.install(page);
    await openWizardOnEventPage(page, await freshEvent());
    await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
    for (const photo of ["a.jpg", "b.png", "c.webp", "a.jpg"]) await markPlate(page, photo, "121");
    await expect(wizard(page).getByText("Placas de referencia (4/4)")).toBeVisible();
    await selectPhoto(page, "b.png");
    await expect(area(page).locator("img")).toBeVisible();
    // The toasts of the marking have gone: only the dialog is judged.
    await expect(page.locator(".ant-message-notice")).toHaveCount(0);

    await expectFitsWindow(page, "bib step, four plates and a photo");
    const body = wizard(page).locator(".ant-modal-body");
    expect(await body.evaluate((b) => b.scrollHeight > b.clientHeight)).toBe(true);
    await expect(wizard(page).getByRole("button", { name: "Continuar" })).toBeInViewport();
  });
});
