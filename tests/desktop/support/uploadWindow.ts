import { scaled } from "../../waits";
import type { Browser } from "./app";
import { BACKEND, PHOTOGRAPHER, signIn } from "./demoBackend";
import { chooseInDialog } from "./xdotool";

// The upload wizard driven in the real window as the demo photographer drives it, on an event and album of its own.

export const STORAGE = "http://127.0.0.1:8788";
export const ZONE = "demo-zone";

export interface StoragePut {
  path: string;
  status: number;
  bytes: number;
  started: number;
  ended: number;
}

export async function asPhotographer<T>(method: string, path: string, body?: unknown): Promise<T> {
  const login = await fetch(`${BACKEND}/api/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(PHOTOGRAPHER),
  });
  const { accessToken } = (await login.json()) as { accessToken: string };
  const response = await fetch(`${BACKEND}/api${path}`, {
    method,
    headers: { Authorization: `Bearer ${accessToken}`, "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return (await response.json()) as T;
}

export interface UploadAlbum {
  eventId: string;
  albumId: string;
  albumFolder: string;
  /** `<zone>/<event folder>/<album folder>`: where its objects are stored. */
  storedUnder: string;
}

/** A new event of the demo photographer with its default album. */
export async function newAlbum(title: string): Promise<UploadAlbum> {
  const created = await asPhotographer<{ event: { id: string } }>("POST", "/events", {
    title,
    location: "Caracas",
    dateStart: "2025-03-01",
    dateEnd: "2025-03-01",
    bunnyFolder: title.toUpperCase().replace(/\s+/g, "-"),
    priceMode: "public",
  });
  const eventId = created.event.id;
  const { bunnyFolder } = await asPhotographer<{ bunnyFolder: string }>("GET", `/events/admin/${eventId}`);
  const [album] = await asPhotographer<Array<{ id: string; folder: string }>>("GET", `/albums/event/${eventId}`);
  return {
    eventId,
    albumId: album.id,
    albumFolder: album.folder,
    storedUnder: `${ZONE}/${bunnyFolder}/${album.folder}`,
  };
}

export async function storagePuts(under: string): Promise<StoragePut[]> {
  const puts = (await (await fetch(`${STORAGE}/__control/puts`)).json()) as StoragePut[];
  return puts.filter((put) => put.path.startsWith(`${under}/`));
}

/** Signs in (once per app) and opens the wizard of the album, bib detection off. */
export async function openWizard(browser: Browser, album: UploadAlbum, signedIn: boolean) {
  if (!signedIn) {
    await browser.url("app://localhost/");
    await browser.waitUntil(async () => (await browser.getUrl()) === "app://localhost/login", {
      timeout: scaled(30_000),
    });
    await signIn(browser, PHOTOGRAPHER, "/admin/events");
  }
  await browser.url(`app://localhost/admin/events/${album.eventId}`);
  const row = browser.$(`[data-album-row="${album.albumFolder}"]`);
  await row.waitForExist({ timeout: scaled(60_000) });
  await row.$("button=Subir fotos").waitForClickable({ timeout: scaled(60_000) });
  await row.$("button=Subir fotos").click();
  const dialog = browser.$('//div[@role="dialog"][.//*[starts-with(normalize-space(), "Subir fotos a")]]');
  await dialog.$("button=Elegir carpeta").waitForClickable({ timeout: scaled(30_000) });
  await untick(browser, dialog.$(".ant-checkbox-input"));
  return dialog;
}

// A click the view drops would leave detection on, and the batch would stop at the bib step; a click that landed
// is seen before the next one, so none undoes another.
async function untick(browser: Browser, box: ReturnType<Browser["$"]>): Promise<void> {
  for (let attempt = 0; attempt < 3 && (await box.isSelected()); attempt += 1) {
    await box.click();
    await browser.waitUntil(async () => !(await box.isSelected()), { timeout: scaled(2_000) }).catch(() => undefined);
  }
  if (await box.isSelected()) throw new Error("bib detection stayed on after three clicks");
}

/** "Elegir carpeta" and the folder typed into the GTK chooser. */
export async function chooseFolder(dialog: ReturnType<Browser["$"]>, folder: string): Promise<void> {
  await dialog.$("button=Elegir carpeta").click();
  await chooseInDialog("Select Folder", folder);
}

/** How the summary of a batch that stored `count` photos begins. */
export const addedStart = (count: number) => `${count} foto(s) añadidas a`;

export const addedText = (count: number) => `//*[starts-with(normalize-space(), '${addedStart(count)}')]`;
