// A page that throws while drawing takes only its own place: the frame stays, its menu still
// navigates, and the failure offers to draw the page again or to go home.
import type { Page } from "@playwright/test";
import { PHOTOGRAPHER } from "./support/accounts";
import { failDrawingOf, installDrawingFault } from "./support/drawingFault";
import { expect, storeSession, test } from "./support/fixtures";
import { FakeDisk, freshEvent, registerPhotos } from "./support/uploadFixtures";
import { signedInAs } from "./support/workspace";
import { scaled } from "../waits";

// Each test drives a whole page several times; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(90_000) });

const FAILURE = "Algo salió mal al mostrar esta página.";
const HOME = "/admin/events";

const failure = (page: Page) => page.locator("main").getByRole("alert").filter({ hasText: FAILURE });
const menuItem = (page: Page, label: string) => page.locator(".ant-menu").getByText(label, { exact: true });

/** The frame around the failure: the header with its button, and the side menu. */
async function frameShown(page: Page) {
  await expect(page.getByRole("button", { name: "Salir" })).toBeVisible();
  await expect(menuItem(page, "Pedidos")).toBeVisible();
}

interface PageCase {
  name: string;
  path: string;
  /** A text this page draws and neither the frame, the settings page nor the home page does. */
  text: string;
  /** Where the menu leads away to: a page that does not draw `text`. */
  away: { label: string; heading: string };
}

const toSettings = { label: "Ajustes", heading: "Ajustes" };

const pages: PageCase[] = [
  { name: "the events list", path: HOME, text: "Trail Ávila 10K", away: toSettings },
  { name: "the new event", path: `${HOME}/new`, text: "Fecha inicio", away: toSettings },
  {
    name: "the settings",
    path: `${HOME}/settings`,
    text: "Configuración General",
    away: { label: "Pedidos", heading: "Pedidos recibidos" },
  },
  { name: "an event's page", path: `${HOME}/evt-trail-avila-10k`, text: "Editar Evento", away: toSettings },
  { name: "the customers", path: "/admin/users", text: "Activo", away: toSettings },
  { name: "the orders", path: "/admin/orders", text: "Pedidos recibidos", away: toSettings },
];

for (const { name, path, text, away } of pages) {
  test(`${name}: a drawing failure keeps the frame; the menu, Reintentar and Ir al inicio work`, async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await installDrawingFault(page, text);
    await page.goto(path);
    await expect(failure(page)).toBeVisible();
    await frameShown(page);
    await expect(page.getByText(text, { exact: true })).toHaveCount(0);

    // Another page of the menu draws, and the failure is gone with the navigation.
    await menuItem(page, away.label).click();
    await expect(page.getByRole("heading", { name: away.heading })).toBeVisible();
    await expect(failure(page)).toHaveCount(0);

    // Back on the page it fails again while the fault lasts, and draws once the fault is gone.
    await page.goBack();
    await expect(failure(page)).toBeVisible();
    await page.getByRole("button", { name: "Reintentar" }).click();
    await expect(failure(page)).toBeVisible();
    await failDrawingOf(page, null);
    await page.getByRole("button", { name: "Reintentar" }).click();
    await expect(page.getByText(text, { exact: true }).first()).toBeVisible();
    await expect(failure(page)).toHaveCount(0);
    await expect(page).toHaveURL(path);

    // From the failure, home is one click away.
    await failDrawingOf(page, text);
    await page.reload();
    await expect(failure(page)).toBeVisible();
    if (path !== HOME) {
      await page.getByRole("button", { name: "Ir al inicio" }).click();
      await expect(page).toHaveURL(HOME);
      await expect(page.getByRole("heading", { name: "Eventos" })).toBeVisible();
      await expect(failure(page)).toHaveCount(0);
    }
  });
}

test("the photo viewer: a drawing failure in a dialog of the event's page keeps the frame", async ({ page }) => {
  const event = await freshEvent();
  await registerPhotos(event, 2);
  await new FakeDisk().install(page);
  await installDrawingFault(page);
  await storeSession(page, { auth: event.token });
  await page.goto(`${HOME}/${event.id}`);
  await failDrawingOf(page, "0001.webp");
  await page.getByRole("button", { name: "Ver fotos" }).click();
  await expect(failure(page)).toBeVisible();
  await frameShown(page);
  await expect(page.locator(".ant-modal")).toHaveCount(0);

  await failDrawingOf(page, null);
  await page.getByRole("button", { name: "Reintentar" }).click();
  await page.getByRole("button", { name: "Ver fotos" }).click();
  await expect(page.locator(".ant-modal").getByText("0001.webp", { exact: true })).toBeVisible();
});
