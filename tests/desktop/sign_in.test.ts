import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { startApp, type App } from "./support/app";
import { PHOTOGRAPHER, signIn } from "./support/demoBackend";
import { scaled } from "../waits";

describe("signing in against the local back end", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  it("signs the photographer in and shows the frame with the quota badge", async () => {
    const { browser } = app;
    await browser.url("app://localhost/");
    await browser.waitUntil(async () => (await browser.getUrl()) === "app://localhost/login", {
      timeout: scaled(15_000),
    });
    await signIn(browser, PHOTOGRAPHER, "/admin/events");
    await browser.$("[data-quota-badge]").waitForDisplayed({ timeout: scaled(15_000) });
    // The events screen comes in a script of its own, fetched from the embedded files on this first visit.
    await browser.$('[data-screen="events"]').waitForExist({ timeout: scaled(15_000) });
    const frame = (await browser.execute(() => document.body.innerText)) as string;
    for (const text of [
      "brisalen",
      "Eventos",
      "Nuevo Evento",
      "Clientes",
      "Pedidos",
      "Ajustes",
      PHOTOGRAPHER.email,
      "Salir",
    ]) {
      expect(frame).toContain(text);
    }
  });

  it("stays signed in when the page is loaded anew", async () => {
    const { browser } = app;
    await browser.refresh();
    await browser.$("[data-quota-badge]").waitForDisplayed({ timeout: scaled(15_000) });
    expect(await browser.getUrl()).toBe("app://localhost/admin/events");
    expect(await browser.execute(() => document.body.innerText)).toContain(PHOTOGRAPHER.email);
  });

  it('signs out with "Salir"', async () => {
    const { browser } = app;
    await browser.$("button=Salir").click();
    await browser.waitUntil(async () => (await browser.getUrl()) === "app://localhost/login", {
      timeout: scaled(15_000),
    });
    expect(await browser.execute(() => localStorage.getItem("auth_token"))).toBeNull();
  });
});
