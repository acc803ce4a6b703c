import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { startApp, type App, type Browser, openPage } from "./support/app";
import { BACKEND, OPERATOR, PHOTOGRAPHER, readAs, signIn } from "./support/demoBackend";
import { scaled } from "../waits";

async function control(path: string): Promise<void> {
  const response = await fetch(`${BACKEND}/__control${path}`, { method: "POST" });
  expect(response.ok).toBe(true);
}

async function loggedBodies(method: string, path: string): Promise<unknown[]> {
  const response = await fetch(`${BACKEND}/__control/calls?method=${method}&path=${encodeURIComponent(path)}`);
  return ((await response.json()) as { body: unknown }[]).map((call) => call.body);
}

const pageText = (browser: Browser) => browser.execute(() => document.body.innerText) as Promise<string>;

async function waitForText(browser: Browser, text: string | RegExp): Promise<void> {
  await browser.waitUntil(
    async () => {
      const shown = await pageText(browser);
      return typeof text === "string" ? shown.includes(text) : text.test(shown);
    },
    { timeout: scaled(20_000), timeoutMsg: `never showed ${String(text)}` },
  );
}

// WebKitWebDriver answers an element's visible text as "" here: read its text content instead.
const textOf = async (element: WebdriverIO.Element) => String(await element.getProperty("textContent"));
const textAt = async (browser: Browser, selector: string) => textOf(await browser.$(selector).getElement());

// The first shown element of a selector whose text holds the given text, clicked as a person would.
async function clickText(browser: Browser, selector: string, text: string): Promise<void> {
  await browser.waitUntil(
    async () => {
      for (const element of await browser.$$(selector)) {
        if ((await element.isDisplayed()) && (await textOf(element)).includes(text)) {
          // A toast or a closing drawer may still lie over it: try again.
          return element.click().then(
            () => true,
            () => false,
          );
        }
      }
      return false;
    },
    { timeout: scaled(20_000), timeoutMsg: `no ${selector} showing ${text}` },
  );
}

async function choose(browser: Browser, selectSelector: string, option: string): Promise<void> {
  // A drawer still sliding in or out may lie over the select: try again.
  await browser.waitUntil(
    () =>
      browser
        .$(selectSelector)
        .click()
        .then(
          () => true,
          () => false,
        ),
    {
      timeout: scaled(20_000),
      timeoutMsg: `${selectSelector} never took a click`,
    },
  );
  await clickText(browser, ".ant-select-dropdown .ant-select-item-option", option);
  await browser.waitUntil(async () => (await textAt(browser, selectSelector)).includes(option), {
    timeout: scaled(10_000),
  });
}

async function openMenu(browser: Browser, label: string, path: string): Promise<void> {
  await clickText(browser, ".ant-menu-item", label);
  await browser.waitUntil(async () => (await browser.getUrl()) === `app://localhost${path}`, {
    timeout: scaled(15_000),
  });
}

describe("administration in the real window", () => {
  let app: App;
  beforeAll(async () => {
    await control("/reset");
    app = await startApp();
    await openPage(app.browser);
  });
  afterAll(async () => {
    await app?.close();
    // The other suites find the seeded records again.
    await control("/reset");
  });

  it("the operator assigns a plan and sees that account's subscription and quota change", async () => {
    const { browser } = app;
    await signIn(browser, OPERATOR, "/events");
    await openMenu(browser, "Clientes", "/admin/users");
    await clickText(browser, "main .ant-table-row td", "Pedro Gómez");
    await waitForText(browser, "Sin suscripción activa");
    await waitForText(browser, "0 de — fotos");

    await choose(browser, ".ant-drawer-body .ant-select", "Inicial");
    await clickText(browser, ".ant-drawer-body button", "Asignar");
    await waitForText(browser, "Plan Inicial asignado a Pedro Gómez");
    await waitForText(browser, "Inicial (starter)");
    await waitForText(browser, /0 de 5.?000 fotos/);
    expect(await textAt(browser, ".ant-drawer-body")).toContain("Renovar");
    expect(await readAs(OPERATOR, "/users/usr-sinplan/subscription")).toMatchObject({
      subscription: { plan: { code: "starter" } },
    });
  });

  it("the operator previews one window and purges what the preview showed", async () => {
    const { browser } = app;
    await browser.$(".ant-message-notice").waitForExist({ reverse: true, timeout: scaled(10_000) });
    await browser.$(".ant-drawer-close").click();
    await browser.$(".ant-drawer-open").waitForExist({ reverse: true, timeout: scaled(10_000) });
    const card =
      '//div[contains(@class,"ant-card")][.//div[contains(@class,"ant-card-head-title")][text()="Retención de eventos archivados"]]';
    await choose(browser, `${card}//div[contains(@class,"ant-select")]`, "1 año");
    await clickText(browser, "button", "Previsualizar");
    await waitForText(browser, "1 evento(s) · 40 foto(s) a purgar");
    await waitForText(browser, "Media Maratón de Maracaibo 2023");

    await clickText(browser, "button", "Ejecutar limpieza");
    await waitForText(browser, "¿Purgar 1 evento(s)?");
    await clickText(browser, ".ant-popover button", "Purgar");
    await waitForText(browser, "Retención completada: 1 evento(s), 40 foto(s) eliminadas");
    expect(await loggedBodies("POST", "/events/retention/cleanup")).toEqual([
      { retentionDays: 365, dryRun: true },
      { retentionDays: 365, dryRun: false },
    ]);
    expect(await readAs(OPERATOR, "/users/usr-fotografo/quota")).toMatchObject({ current: 285 });
  });

  it("the photographer completes an order", async () => {
    const { browser } = app;
    await clickText(browser, "button", "Salir");
    await browser.waitUntil(async () => (await browser.getUrl()) === "app://localhost/login", {
      timeout: scaled(15_000),
    });
    await signIn(browser, PHOTOGRAPHER, "/admin/events");
    await openMenu(browser, "Pedidos", "/admin/orders");
    await waitForText(browser, "37.50 $");
    const row = '//tr[contains(@class,"ant-table-row")][.//td[text()="37.50 $" or .//*[text()="37.50 $"]]]';
    await browser.$(`${row}//button[@aria-label="Completar"]`).click();
    await waitForText(browser, "¿Completar este pedido?");
    await clickText(browser, ".ant-popover button", "Completar");
    await waitForText(browser, "Pedido completado");
    await browser.waitUntil(async () => (await textAt(browser, row)).includes("Completado"), {
      timeout: scaled(15_000),
    });
    const orders = (await readAs(PHOTOGRAPHER, "/orders")) as { id: string; status: string }[];
    expect(orders.find((order) => order.id === "ord-1001")?.status).toBe("completed");
  });

  it("the orders page survives an order whose total comes as a text, and the window stays usable", async () => {
    const { browser } = app;
    const seeded = await fetch(`${BACKEND}/__control/order-total`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ orderId: "ord-1005", totalAmount: "25.00" }),
    });
    expect(seeded.ok).toBe(true);
    // The page is loaded anew, as F5 would: the session comes back and the orders are asked again.
    await browser.refresh();
    await waitForText(browser, "Pedidos recibidos");
    await waitForText(browser, "Error al cargar pedidos");
    await waitForText(browser, "Todavía no hay pedidos.");
    await openMenu(browser, "Eventos", "/admin/events");
    await waitForText(browser, "Trail Ávila 10K");
  });
});
