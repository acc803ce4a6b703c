import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { ChainablePromiseElement } from "webdriverio";

import { STORAGE_ROOT_ENV } from "./globalSetup";
import { startApp, type App, type Browser } from "./support/app";
import { BACKEND, PHOTOGRAPHER, readAs, signIn } from "./support/demoBackend";
import {
  boxOf,
  centreOf,
  lookOf,
  startPlainWindow,
  stillPage,
  waitForColour,
  waitForLook,
  type Box,
  type Look,
  type PlainWindow,
  type Point,
} from "./support/plainWindow";
import { waitFor } from "../support/processes";
import { chooseInDialog, findWindow, windowGone } from "./support/xdotool";
import { scaled } from "../waits";

// The demo photographer's whole journey in the real program against the local services (back end 8787, storage
// 8788): an event with a cover chosen in the GTK file chooser, an album, three real JPEGs (one named with "#")
// converted by ImageMagick, stored, registered and recognised, then viewed, turned and deleted.

const ZONE = "demo-zone";
const BRAND_PRIMARY = "#6260A9";
const TITLE = `Carrera del Parque ${process.pid}`;
const ALBUM = "Meta 5K";
const ALBUM_FOLDER = "META-5K";
const PLATE_PHOTO = "salida 111.jpg";
const PHOTOS = ["corredor 101.jpg", "meta #202.jpg", PLATE_PHOTO];

interface CallRecord {
  seq: number;
  path: string;
  status: number | null;
}

/** The back end's calls of one method and path (a template may stand for it) after call number `since`. */
async function backendCalls(method: string, path: string, since = 0): Promise<CallRecord[]> {
  const query = new URLSearchParams({ method, path, since: String(since) });
  return (await (await fetch(`${BACKEND}/__control/calls?${query}`)).json()) as CallRecord[];
}

const lastCallNumber = async () => (await backendCalls("", "")).reduce((last, call) => Math.max(last, call.seq), 0);

const asPhotographer = <T>(path: string) => readAs<T>(PHOTOGRAPHER, path);

const magick = (...args: string[]) => execFileSync("magick", ["convert", ...args]);
const sizeOf = (file: string) =>
  execFileSync("magick", ["convert", file, "-format", "%wx%h", "info:"]).toString().trim();
const stored = (...segments: string[]) => join(process.env[STORAGE_ROOT_ENV]!, ZONE, ...segments);

/** Three photos, each with a different bib number in its name; the plate photo shows "111" as three black blocks. */
function photoFolder(): string {
  const folder = mkdtempSync(join(tmpdir(), "brisalen-journey-"));
  for (const name of PHOTOS) {
    const plate = name === PLATE_PHOTO;
    magick(
      "-size",
      "400x200",
      plate ? "xc:white" : "gradient:#446688-#ccddee",
      "-fill",
      "black",
      ...[100, 150, 200].flatMap((x) => ["-draw", `rectangle ${x},60 ${x + 29},119`]),
      "-fill",
      "white",
      ...[108, 158, 208].flatMap((x) => ["-draw", `rectangle ${x},75 ${x + 13},95`]),
      "-quality",
      "92",
      join(folder, name),
    );
  }
  return folder;
}

/** What the conversion command makes of a source, made here with the same ImageMagick and the same arguments. */
function expectedConversions(source: string): { copy: Buffer; thumb: Buffer } {
  const out = mkdtempSync(join(tmpdir(), "brisalen-expected-"));
  magick(source, "-quality", "85", join(out, "copy.webp"));
  magick(source, "-resize", "1200x1200>", "-quality", "78", join(out, "thumb.webp"));
  return { copy: readFileSync(join(out, "copy.webp")), thumb: readFileSync(join(out, "thumb.webp")) };
}

/** Clicks once nothing covers the element: a dialog that is still opening or closing would take the click. */
async function press(element: ChainablePromiseElement): Promise<void> {
  await element.waitForClickable({ timeout: scaled(20_000) });
  await element.click();
}

/** The program's first page, the sign-in, filled with the demo photographer's account. */
async function signInAsPhotographer(browser: Browser) {
  await browser.url("app://localhost/");
  await browser.waitUntil(async () => (await browser.getUrl()) === "app://localhost/login", {
    timeout: scaled(20_000),
  });
  await signIn(browser, PHOTOGRAPHER, "/admin/events");
}

/**
 * The new-event form as the photographer fills it after a click in "Título": each text, then the keys that leave its
 * field. A typed date counts once its field is left, and the first Tab out of a date only reaches its clear mark.
 */
const FORM: Array<{ field: string; text: string; leave: string[] }> = [
  { field: "title", text: TITLE, leave: ["Tab"] },
  { field: "location", text: "Caracas", leave: ["Tab"] },
  { field: "dateStart", text: "16-03-2025", leave: ["Tab", "Tab"] },
  { field: "dateEnd", text: "17-03-2025", leave: ["Tab", "Tab"] },
];

interface Target {
  box: Box;
  /** How it shows once the step before it is done: typed into, or with the pointer over it. */
  look: Look;
}

interface NewEventPage {
  at: Record<string, Point>;
  /** The four fields once filled and left. */
  filled: Target;
  /** The two buttons with the pointer over them, the page scrolled to its end. */
  chooseCover: Target;
  create: Target;
}

/** Where the new-event page's controls stand, and how they look, in a window of this program and size. */
async function measureNewEventPage(): Promise<NewEventPage> {
  const app = await startApp();
  try {
    const { browser } = app;
    const shown = await findWindow("^Brisalen$");
    const target = async (box: Box): Promise<Target> => {
      await stillPage(browser);
      return { box, look: lookOf(shown, box) };
    };
    const hovered = async (selector: string): Promise<Target> => {
      await browser.$(selector).moveTo();
      return target(await boxOf(browser, selector));
    };
    await browser.url("app://localhost/");
    const at: Record<string, Point> = {};
    at.email = await centreOf(browser, 'input[placeholder="Email"]');
    at.signIn = await centreOf(browser, 'button[type="submit"]');
    await signInAsPhotographer(browser);
    at.menuNew = await centreOf(browser, '//li[contains(@class, "ant-menu-item")][normalize-space()="Nuevo Evento"]');
    await browser.$('//li[normalize-space()="Nuevo Evento"]').click();
    await browser.$('[data-screen="new-event"]').waitForExist({ timeout: scaled(20_000) });
    await browser.$('input[value="9.50"]').waitForExist({ timeout: scaled(20_000) });
    at.title = await centreOf(browser, "#title");
    const first = await boxOf(browser, "#title");
    const last = await boxOf(browser, ".ant-picker:has(#dateEnd)");
    await browser.$("#title").click();
    for (const { field, text, leave } of FORM) {
      await browser.$(`#${field}`).addValue(text);
      for (const key of leave) await browser.keys(key);
    }
    const filled = await target({
      x: first.x,
      y: first.y,
      width: last.x + last.width - first.x,
      height: last.y + last.height - first.y,
    });
    await browser.execute(() => window.scrollTo(0, document.documentElement.scrollHeight));
    at.coverFrame = await centreOf(browser, "[data-cover-frame]");
    const chooseCover = await hovered("button=Elegir imagen");
    const create = await hovered("button=Crear Evento");
    at.chooseCover = await centreOf(browser, "button=Elegir imagen");
    at.create = await centreOf(browser, "button=Crear Evento");
    return { at, filled, chooseCover, create };
  } finally {
    await app.close();
  }
}

/** The colour "#rrggbb" at the middle of an image: what a frame that crops it to fill shows at its own middle. */
function middleColour(image: string): string {
  const pixel = execFileSync("magick", [
    "convert",
    image,
    "-gravity",
    "center",
    "-crop",
    "1x1+0+0",
    "-depth",
    "8",
    "txt:-",
  ]).toString();
  return /#[0-9A-Fa-f]{6}/.exec(pixel)![0].toUpperCase();
}

describe("the demo photographer", () => {
  const cover = join(mkdtempSync(join(tmpdir(), "brisalen-cover-")), "portada #1.jpg");
  const folder = photoFolder();
  let eventId = "";
  let eventFolder = "";
  let app: App;

  beforeAll(() => {
    magick("-size", "640x360", "gradient:#ff6600-#220066", "-quality", "90", cover);
  });
  afterAll(async () => {
    await app?.close();
  });

  // Two windows of the program, one after the other: the measured one and the one driven as a person would.
  it("creates an event whose cover is chosen in the GTK file chooser", { timeout: scaled(240_000) }, async () => {
    const { at, filled, chooseCover, create } = await measureNewEventPage();
    const since = await lastCallNumber();
    let user: PlainWindow | undefined;
    try {
      user = await startPlainWindow();
      await waitForColour(user, at.signIn, BRAND_PRIMARY);
      user.click(at.email);
      user.type(PHOTOGRAPHER.email);
      user.key("Tab");
      user.type(PHOTOGRAPHER.password);
      user.key("Return");
      await waitFor(
        async () => ((await backendCalls("GET", "/events/me", since)).length > 0 ? true : undefined),
        30_000,
      );
      user.click(at.menuNew);
      await waitFor(
        async () => ((await backendCalls("GET", "/pricing/default", since)).length > 0 ? true : undefined),
        30_000,
      );
      user.click(at.title);
      for (const { text, leave } of FORM) {
        user.type(text);
        user.key(...leave);
      }
      await waitForLook(user, filled.box, filled.look, "the form filled in");
      user.wheelToEnd();
      user.pointAt(at.chooseCover);
      await waitForLook(user, chooseCover.box, chooseCover.look, 'the pointer over "Elegir imagen"');
      user.click(at.chooseCover);
      const chooser = await chooseInDialog("Select File", cover);
      await waitFor(() => (windowGone(chooser) ? true : undefined), 20_000);
      await waitForColour(user, at.coverFrame, middleColour(cover));
      user.pointAt(at.create);
      await waitForLook(user, create.box, create.look, 'the pointer over "Crear Evento"');
      user.click(at.create);
      const upload = await waitFor(async () => {
        const [call] = await backendCalls("POST", "/events/{id}/cover-image", since);
        return call?.status === 200 ? call : undefined;
      }, 30_000);
      eventId = upload.path.split("/")[3];
    } finally {
      await user?.close();
    }
    const event = await asPhotographer<{ title: string; bunnyFolder: string; coverUrl: string }>(
      `/events/admin/${eventId}`,
    );
    expect(event.title).toBe(TITLE);
    eventFolder = event.bunnyFolder;
    expect(eventFolder).toMatch(/^CARRERA-DEL-PARQUE-\d+(-\d+)?$/);
    const storedCover = Buffer.from(await (await fetch(event.coverUrl)).arrayBuffer());
    expect(storedCover.equals(readFileSync(cover))).toBe(true);
  });

  it("opens the event with its cover and adds an album", async () => {
    app = await startApp();
    const { browser } = app;
    await signInAsPhotographer(browser);
    await browser.url(`app://localhost/admin/events/${eventId}`);
    await browser.$('img[alt="Portada del evento"]').waitForExist({ timeout: scaled(20_000) });
    expect(await browser.$('img[alt="Portada del evento"]').getAttribute("src")).toContain("/media/");
    await browser.$('input[placeholder="Nombre del nuevo álbum"]').setValue(ALBUM);
    await browser.$("button=Añadir álbum").click();
    await browser.$(`[data-album-row="${ALBUM_FOLDER}"]`).waitForExist({ timeout: scaled(20_000) });
  });

  it("uploads a folder of three JPEGs with bib detection, one reference plate, through to the end of recognition", async () => {
    const { browser } = app;
    const row = browser.$(`[data-album-row="${ALBUM_FOLDER}"]`);
    await row.$("button=Subir fotos").click();
    const dialog = browser.$(`//div[@role="dialog"][.//*[normalize-space()='Subir fotos a "${ALBUM}"']]`);
    await dialog.$("button=Elegir carpeta").waitForClickable({ timeout: scaled(20_000) });
    expect(await dialog.$(".ant-checkbox-input").isSelected()).toBe(true);
    await dialog.$("button=Elegir carpeta").click();
    await chooseInDialog("Select Folder", folder);

    await dialog
      .$('//*[normalize-space()="Configura los dorsales del evento"]')
      .waitForExist({ timeout: scaled(120_000) });
    // Typed as a person types it: the kit's number field keeps its value when WebDriver clears it behind its back.
    await dialog.$(".ant-input-number-input").click();
    await browser.keys(["Control", "a"]);
    await browser.keys(["3"]);
    await dialog.$(`img[alt="${PLATE_PHOTO}"]`).click();
    const shown = '[data-testid="drawing-area"] img';
    await dialog.$(shown).waitForExist({ timeout: scaled(20_000) });
    const photo = await dialog.$(shown);
    await browser.waitUntil(
      () =>
        browser.execute(
          (el: HTMLImageElement) => el.complete && el.naturalWidth > 0,
          photo as unknown as HTMLImageElement,
        ),
      { timeout: scaled(20_000) },
    );
    const [x, y, width] = (await browser.execute(
      (el: HTMLImageElement) => {
        el.scrollIntoView({ block: "center" });
        const r = el.getBoundingClientRect();
        return [r.x, r.y, r.width];
      },
      photo as unknown as HTMLImageElement,
    )) as number[];
    const scale = width / 400;
    await browser
      .action("pointer", { parameters: { pointerType: "mouse" } })
      .move({ x: Math.round(x + 90 * scale), y: Math.round(y + 50 * scale), origin: "viewport" })
      .down()
      .move({ x: Math.round(x + 240 * scale), y: Math.round(y + 130 * scale), origin: "viewport", duration: 200 })
      .up()
      .perform();
    await dialog.$('[data-testid="drawn-box"]').waitForExist({ timeout: scaled(10_000) });
    await dialog.$('input[placeholder="Número de la placa (3 dígitos)"]').setValue("111");
    await dialog.$("button=Marcar como referencia").click();
    await browser
      .$('//*[contains(@class, "ant-message-notice")][contains(normalize-space(), "Placa añadida")]')
      .waitForExist({ timeout: scaled(20_000) });
    await dialog.$("button=Continuar").click();

    await dialog
      .$(`//*[normalize-space()='3 foto(s) añadidas a "${ALBUM}"']`)
      .waitForExist({ timeout: scaled(180_000) });
    // The wizard followed recognition to its end: its summary counts the numbers read on every photo.
    await dialog
      .$('//*[normalize-space()="Dorsales: 3 fotos con número · 0 sin número · 0 fallidas."]')
      .waitForExist({ timeout: scaled(10_000) });

    const config = await asPhotographer<{
      config: { expected_digits: number; referencias: { filename: string; numero: string }[] };
    }>(`/events/${eventId}/dorsal-config`);
    expect(config.config.expected_digits).toBe(3);
    expect(config.config.referencias.map((r) => [r.filename, r.numero])).toEqual([[PLATE_PHOTO, "111"]]);
    const status = await asPhotographer<{ complete: boolean; done: number; total: number }>(
      `/events/${eventId}/ocr-status`,
    );
    expect(status).toMatchObject({ complete: true, done: 3, total: 3 });
    const registered = await asPhotographer<{
      data: { filename: string; originalFilename: string; dorsalNumbers: string[] }[];
    }>(`/photos/album/${await albumId()}/admin?page=1&pageSize=100`);
    expect(registered.data.map((p) => [p.originalFilename, p.filename, p.dorsalNumbers]).sort()).toEqual([
      ["corredor 101.jpg", "corredor 101.webp", ["101"]],
      ["meta #202.jpg", "meta #202.webp", ["202"]],
      [PLATE_PHOTO, "salida 111.webp", ["111"]],
    ]);

    for (const name of PHOTOS) {
      const source = join(folder, name);
      const webp = name.replace(/\.jpg$/, ".webp");
      const expected = expectedConversions(source);
      expect(readFileSync(stored(eventFolder, ALBUM_FOLDER, name)).equals(readFileSync(source))).toBe(true);
      expect(readFileSync(stored(eventFolder, ALBUM_FOLDER, webp)).equals(expected.copy)).toBe(true);
      expect(readFileSync(stored(eventFolder, ALBUM_FOLDER, ".thumbs", webp)).equals(expected.thumb)).toBe(true);
    }
    // The batch is registered: the local conversion folder is gone.
    expect(existsSync(join(folder, "webp"))).toBe(false);

    await dialog.$("button=Cerrar").click();
    await row
      .$('//*[contains(normalize-space(), "Carpeta: META-5K · 3 foto(s)")]')
      .waitForExist({ timeout: scaled(20_000) });
  });

  it("shows the three photos, turns one (its stored copy swaps width and height) and deletes another", async () => {
    const { browser } = app;
    const row = browser.$(`[data-album-row="${ALBUM_FOLDER}"]`);
    await press(row.$("button=Ver fotos"));
    const viewer = browser.$(`//div[@role="dialog"][.//*[normalize-space()='Fotos de "${ALBUM}"']]`);
    const tiles = async () => (await viewer.$$('[data-testid="photo-tile"]')).length;
    await browser.waitUntil(async () => (await tiles()) === 3, { timeout: scaled(30_000) });

    const turned = stored(eventFolder, ALBUM_FOLDER, "corredor 101.webp");
    expect(sizeOf(turned)).toBe("400x200");
    const turnRight = browser.$(
      '//*[contains(@class, "ant-dropdown-menu-item")][normalize-space()="Girar 90° a la derecha"]',
    );
    await waitFor(async () => {
      if (await turnRight.isDisplayed()) return true;
      await press(viewer.$('button[aria-label="Girar corredor 101.webp"]'));
      return (await turnRight.waitForDisplayed({ timeout: scaled(3_000) }).catch(() => false)) || undefined;
    }, 30_000);
    await press(turnRight);
    // The copies are turned one after the other; the toast comes once all are written back.
    await browser
      .$('//*[contains(@class, "ant-message-notice")][contains(normalize-space(), "Girada a la derecha")]')
      .waitForExist({ timeout: scaled(60_000) });
    expect(sizeOf(turned)).toBe("200x400");
    expect(sizeOf(stored(eventFolder, ALBUM_FOLDER, ".thumbs", "corredor 101.webp"))).toBe("200x400");
    expect(sizeOf(stored(eventFolder, ALBUM_FOLDER, "corredor 101.jpg"))).toBe("200x400");

    const tile = viewer.$(`//*[@data-testid="photo-tile"][.//*[normalize-space()="meta #202.webp"]]`);
    await press(tile.$(`button[aria-label="Eliminar meta #202.webp"]`));
    await press(browser.$('//*[contains(@class, "ant-popconfirm")]//button[normalize-space()="Eliminar"]'));
    await browser.waitUntil(async () => (await tiles()) === 2, { timeout: scaled(30_000) });
    const left = await asPhotographer<{ data: { filename: string }[] }>(
      `/photos/album/${await albumId()}/admin?page=1&pageSize=100`,
    );
    expect(left.data.map((p) => p.filename).sort()).toEqual(["corredor 101.webp", "salida 111.webp"]);
  });

  async function albumId(): Promise<string> {
    const albums = await asPhotographer<{ id: string; folder: string }[]>(`/albums/event/${eventId}`);
    return albums.find((a) => a.folder === ALBUM_FOLDER)!.id;
  }
});
