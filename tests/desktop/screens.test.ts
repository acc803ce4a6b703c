import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { ROOT, startApp, type App, type Browser } from "./support/app";
import { BACKEND, OPERATOR, PHOTOGRAPHER, signIn, type Account } from "./support/demoBackend";
import { scaled } from "../waits";
import { AMOUNT, ALBUM, EMAIL, FIRST_NAME, LAST_NAME, LOCATION, PHOTO, TITLE } from "../support/longestTexts";
import { screenFaults } from "./support/screenChecks";
import { findWindow } from "./support/xdotool";

// Every screen of both roles in the real program, in the smallest window it is made for and in a large one, against
// records as long as the back end accepts: the page never gets wider than the window, no word breaks inside itself,
// and every dialog keeps its buttons in sight. Each screen is also saved as a picture for a person to look at.

const SHOTS = join(ROOT, "test-results/screens");
const SIZES = [
  [1024, 700],
  [1600, 1000],
] as const;

async function asAccount(account: Account) {
  const login = await fetch(`${BACKEND}/api/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(account),
  });
  const { accessToken } = (await login.json()) as { accessToken: string };
  return async <T>(method: string, path: string, body?: unknown): Promise<T> => {
    const response = await fetch(`${BACKEND}/api${path}`, {
      method,
      headers: { Authorization: `Bearer ${accessToken}`, "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`${method} ${path} answered ${response.status}: ${await response.text()}`);
    return (await response.json()) as T;
  };
}

/** The photographer's longest event, with an album of the longest name holding photos, and a buyer of the longest name. */
async function seedLongRecords(): Promise<string> {
  const call = await asAccount(PHOTOGRAPHER);
  const { event } = await call<{ event: { id: string } }>("POST", "/events", {
    title: TITLE,
    location: LOCATION,
    dateStart: "2026-12-10",
    dateEnd: "2026-12-13",
    bunnyFolder: "GRAN-MARATON-INTERNACIONAL",
    priceMode: "public",
  });
  await call("POST", "/albums", { eventId: event.id, title: ALBUM, folder: "LLEGADA-A-LA-META" });
  await call("POST", "/photos/bulk", {
    eventId: event.id,
    albumTitle: ALBUM,
    albumFolder: "LLEGADA-A-LA-META",
    photos: Array.from({ length: 6 }, (_, i) => ({ filename: `${i}-${PHOTO}`, originalFilename: `${i}-${PHOTO}` })),
    detectDorsals: false,
  });
  const buyer = await fetch(`${BACKEND}/__control/buyer`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({
      eventId: event.id,
      firstName: FIRST_NAME,
      lastName: LAST_NAME,
      email: EMAIL,
      filename: PHOTO,
      amount: AMOUNT,
    }),
  });
  expect(buyer.ok).toBe(true);
  return event.id;
}

async function setWindowSize(browser: Browser, width: number, height: number): Promise<void> {
  const id = await findWindow("^Brisalen$");
  execFileSync("xdotool", ["windowsize", "--sync", id, String(width), String(height)]);
  await browser.waitUntil(
    async () =>
      (await browser.execute(() => [window.innerWidth, window.innerHeight])).join("x") === `${width}x${height}`,
    { timeout: scaled(10_000), timeoutMsg: `the window never became ${width}x${height}` },
  );
}

/** Opens a path inside the page, as its own links do, and waits until its screen shows `ready`. */
async function open(browser: Browser, path: string, screen: string, ready: string): Promise<void> {
  await browser.execute((to: string) => {
    history.pushState({}, "", to);
    dispatchEvent(new PopStateEvent("popstate"));
  }, path);
  await settled(browser, ready, `[data-screen="${screen}"]`);
}

async function settled(browser: Browser, ready: string, within = "body"): Promise<void> {
  await browser.waitUntil(
    () =>
      browser.execute(
        (text: string, css: string) =>
          (document.querySelector<HTMLElement>(css)?.innerText ?? "").includes(text) &&
          document.querySelectorAll(".ant-spin-spinning, .ant-skeleton").length === 0,
        ready,
        within,
      ),
    { timeout: scaled(20_000), timeoutMsg: `never showed ${ready}` },
  );
  // Dialogs and drawers slide in; tooltips and menus settle.
  await new Promise((r) => setTimeout(r, scaled(700)));
}

/** Clicks the first shown element of a selector whose text holds `text`. */
async function clickText(browser: Browser, selector: string, text: string): Promise<void> {
  await browser.waitUntil(
    () =>
      browser.execute(
        (css: string, wanted: string) => {
          const element = [...document.querySelectorAll<HTMLElement>(css)].find(
            (e) => e.getClientRects().length > 0 && (e.textContent ?? "").includes(wanted),
          );
          element?.click();
          return !!element;
        },
        selector,
        text,
      ),
    { timeout: scaled(20_000), timeoutMsg: `no ${selector} showing ${text}` },
  );
}

async function closeDialog(browser: Browser): Promise<void> {
  await browser.keys("Escape");
  await browser.waitUntil(
    () =>
      browser.execute(
        () =>
          document.querySelectorAll('.ant-modal-wrap:not([style*="none"]) .ant-modal, .ant-drawer-open').length === 0,
      ),
    { timeout: scaled(10_000), timeoutMsg: "the dialog stayed open" },
  );
}

describe("every screen at both window sizes", () => {
  let app: App;
  let eventId = "";
  const seen: string[] = [];

  beforeAll(async () => {
    await fetch(`${BACKEND}/__control/reset`, { method: "POST" });
    eventId = await seedLongRecords();
    mkdirSync(SHOTS, { recursive: true });
    app = await startApp();
  });
  afterAll(async () => {
    await app?.close();
    await fetch(`${BACKEND}/__control/reset`, { method: "POST" });
  });

  async function judge(name: string): Promise<void> {
    const { browser } = app;
    const size = await browser.execute(() => `${window.innerWidth}x${window.innerHeight}`);
    execFileSync("import", ["-window", "root", join(SHOTS, `${size}-${name}.png`)]);
    seen.push(`${size} ${name}`);
    expect({ screen: `${size} ${name}`, ...(await screenFaults(browser)) }).toEqual({
      screen: `${size} ${name}`,
      tooWide: null,
      brokenWords: [],
      breakableBoxes: [],
      offScreen: [],
    });
  }

  for (const [account, home, role] of [
    [PHOTOGRAPHER, "/admin/events", "photographer"],
    [OPERATOR, "/events", "operator"],
  ] as const) {
    for (const [width, height] of SIZES) {
      // A dozen screens and four dialogs, each waited for and pictured: more than the suites' usual two minutes.
      it(`${role} at ${width}x${height}`, { timeout: scaled(300_000) }, async () => {
        const { browser } = app;
        await setWindowSize(browser, width, height);
        // Each case starts signed out, whatever the one before left.
        await browser.execute(() => localStorage.clear());
        await browser.url("app://localhost/");
        await browser.waitUntil(async () => (await browser.getUrl()) === "app://localhost/login", {
          timeout: scaled(15_000),
        });
        await settled(browser, "Entrar");
        await judge(`${role}-login`);
        await signIn(browser, account, home);

        await settled(browser, "Gran Maratón", '[data-screen="events"]');
        await judge(`${role}-events`);
        await open(browser, `${home}/new`, "new-event", "Crear Evento");
        await judge(`${role}-new-event`);
        await open(browser, `${home}/${eventId}`, "event", "LLEGADA-A-LA-META");
        await judge(`${role}-event`);
        await clickText(browser, '[data-album-row="LLEGADA-A-LA-META"] button', "Ver fotos");
        await settled(browser, "foto(s) en este álbum");
        await judge(`${role}-album-photos`);
        await closeDialog(browser);
        await clickText(browser, '[data-album-row="LLEGADA-A-LA-META"] button', "Subir fotos");
        await settled(browser, "Elegir carpeta");
        await judge(`${role}-upload-wizard`);
        await closeDialog(browser);
        await open(browser, `${home}/settings`, "settings", "Ajustes");
        await judge(`${role}-settings`);
        await open(browser, "/admin/users", "customers", "María de los Ángeles Guadalupe");
        await judge(`${role}-customers`);
        await clickText(browser, "main .ant-table-row", "María de los Ángeles Guadalupe");
        await settled(browser, "Activo");
        await judge(`${role}-customer`);
        await closeDialog(browser);
        await open(browser, "/admin/orders", "orders", "9999999.99 $");
        await judge(`${role}-orders`);
        await browser.execute(() => {
          const row = [...document.querySelectorAll("main .ant-table-row")].find((r) =>
            r.textContent?.includes("9999999.99 $"),
          );
          [...(row?.querySelectorAll<HTMLElement>("button") ?? [])]
            .find((b) => b.textContent?.includes("Ver"))
            ?.click();
        });
        await settled(browser, "Detalle del pedido");
        await judge(`${role}-order`);
        await closeDialog(browser);
      });
    }
  }
});
