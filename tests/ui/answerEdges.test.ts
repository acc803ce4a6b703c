// Odd answers of the back end, a registration that never answers, and an id that would leave its path segment: the
// window stays up and each screen shows its own failure text, or the value the answer normalises to.
import type { Page } from "@playwright/test";
import { PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, test, toast } from "./support/fixtures";
import { holdApi } from "./support/heldApi";
import { FakeDisk, freshEvent as freshUploadEvent, openAlbumRow } from "./support/uploadFixtures";
import { backendAs, freshEvent, recordCalls, signedInAs } from "./support/workspace";
import { scaled } from "../waits";

// Each test drives a whole page; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(60_000) });

const tableRows = (page: Page) => page.locator("main .ant-table-tbody > tr.ant-table-row");
const emptyTable = (page: Page, text: string) => page.locator("main .ant-table-placeholder").getByText(text);
const menuItem = (page: Page, label: string) => page.locator(".ant-menu").getByText(label, { exact: true });

type Order = Record<string, unknown>;

/** The photographer's real orders, the pending one of three photos (ord-1001) changed. */
async function ordersWith(change: (order: Order) => Order): Promise<Order[]> {
  const orders = await (await backendAs(PHOTOGRAPHER))<Order[]>("GET", "/orders");
  return orders.map((order) => (order.id === "ord-1001" ? change(order) : order));
}

/** The frame still works: another page of the side menu opens and loads. */
async function frameStillWorks(page: Page) {
  await menuItem(page, "Eventos").click();
  await expect(page.getByRole("heading", { name: "Eventos" })).toBeVisible();
  await expect(tableRows(page).first()).toBeVisible();
}

test.describe("an odd answer fails its call, not the window", () => {
  test.beforeEach(async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
  });

  for (const [name, change] of [
    ["an order's totalAmount as the text 25.00", (order: Order) => ({ ...order, totalAmount: "25.00" })],
    ["an order with a null buyer", (order: Order) => ({ ...order, user: null })],
  ] as const) {
    test(`${name}: the orders page reports its load failure`, async ({ page }) => {
      await answerApi(page, "GET", "/orders", { status: 200, json: await ordersWith(change) });
      await page.goto("/admin/orders");
      await expect(toast(page, "Error al cargar pedidos")).toBeVisible();
      await expect(emptyTable(page, "Todavía no hay pedidos.")).toBeVisible();
      await expect(page.getByRole("heading", { name: "Pedidos recibidos" })).toBeVisible();
      await frameStillWorks(page);
    });
  }

  test("an order without its list of items shows 0 photos", async ({ page }) => {
    await answerApi(page, "GET", "/orders", {
      status: 200,
      json: await ordersWith((order) => ({ ...order, items: null })),
    });
    await page.goto("/admin/orders");
    const changed = tableRows(page).filter({ hasText: "37.50 $" });
    await expect(changed.locator("td").nth(2)).toHaveText("0");
    await expect(tableRows(page)).toHaveCount(4);
  });

  test("a null album title shows the event's own photos", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const [album] = await made.call<Array<{ id: string }>>("GET", `/albums/event/${made.id}`);
    await answerApi(page, "GET", `/albums/event/${made.id}`, {
      status: 200,
      json: [{ id: album.id, title: null, folder: "GENERAL", photoCount: 2 }],
    });
    await page.goto(`/admin/events/${made.id}`);
    const row = page.locator('[data-album-row="GENERAL"]');
    await expect(row).toContainText("Fotos del evento");
    await expect(row).toContainText("Sin álbum con nombre: las fotos son las del evento. · 2 foto(s)");
    await expect(row.getByLabel("Nombre del álbum GENERAL")).toHaveValue("");
  });

  test("tiers: null is a price without volume discounts", async ({ page }) => {
    await answerApi(page, "GET", "/pricing/default", {
      status: 200,
      json: {
        effective: { basePrice: 9.5, tiers: null },
        own: { id: "prc-fotografo-defecto", eventId: null, basePrice: 9.5, tiers: null, isActive: true },
      },
    });
    await page.goto("/admin/events/settings");
    const card = page.locator(".ant-card").filter({ hasText: "Precio por defecto" });
    await expect(card.getByText("Sin descuentos por volumen")).toBeVisible();
    await expect(card.getByLabel("Precio por foto")).toHaveValue("9.50");
    await expect(card.getByRole("button", { name: "Eliminar regla" })).toBeVisible();
  });

  test("/users answering an object: the customers page reports its load failure", async ({ page }) => {
    await answerApi(page, "GET", "/users", { status: 200, json: { data: [] } });
    await page.goto("/admin/users");
    await expect(toast(page, "Error al cargar clientes")).toBeVisible();
    await expect(emptyTable(page, "Todavía no hay clientes.")).toBeVisible();
    await frameStillWorks(page);
  });
});

test("dorsalNumbers: null shows a photo without numbers", async ({ page }) => {
  const event = await freshUploadEvent();
  await answerApi(page, "GET", `/photos/album/${event.album.id}/admin`, {
    status: 200,
    json: {
      data: [
        {
          id: "pho-1",
          filename: "0001.webp",
          originalFilename: "0001.jpg",
          thumbUrl: "http://127.0.0.1:9/t/0001.webp",
          dorsalNumbers: null,
        },
      ],
      meta: { total: 1, page: 1, totalPages: 1 },
    },
  });
  await new FakeDisk().install(page);
  await openAlbumRow(page, event);
  await page.getByRole("button", { name: "Ver fotos" }).click();
  const viewer = page.locator(".ant-modal").filter({ hasText: "Fotos de" });
  await expect(viewer.getByText("1 foto(s) en este álbum.")).toBeVisible();
  const tile = viewer.getByTestId("photo-tile");
  await expect(tile).toContainText("0001.webp");
  await expect(tile).not.toContainText("#");
});

test("a registration that never answers ends after its time limit, and the wizard can be closed", async ({ page }) => {
  await page.clock.install();
  const event = await freshUploadEvent();
  const disk = new FakeDisk();
  await disk.install(page);
  const bulk = await holdApi(page, "POST", "/photos/bulk");
  await openAlbumRow(page, event);
  await page.getByRole("button", { name: "Subir fotos" }).click();
  const wizard = page.locator(".ant-modal").filter({ hasText: "Subir fotos a" });
  await wizard.getByRole("checkbox", { name: "Detectar dorsales" }).uncheck();
  await wizard.getByRole("button", { name: "Elegir carpeta" }).click();
  await expect(wizard.getByText("Registrando fotos…")).toBeVisible();
  await expect.poll(() => bulk.waiting()).toBe(1);

  // 110 s on, the registration still waits and the step cannot be closed.
  await page.clock.fastForward(110_000);
  await expect(wizard.getByText("Registrando fotos…")).toBeVisible();
  await expect(wizard.locator(".ant-modal-close")).toHaveCount(0);

  // Past 120 s it has failed with the registration's own failure text.
  await page.clock.fastForward(10_000);
  await expect(wizard.getByText("La subida se interrumpió")).toBeVisible();
  await expect(wizard.getByText("No se pudieron registrar las fotos")).toBeVisible();
  // What was converted and stored would be lost: closing asks first.
  await wizard.getByRole("button", { name: "Cerrar" }).click();
  await page.locator(".ant-modal-confirm").getByRole("button", { name: "Descartar" }).click();
  await expect(wizard).toBeHidden();

  // Opening again starts a new batch at the folder step.
  await page.getByRole("button", { name: "Subir fotos" }).click();
  await expect(wizard.locator(".ant-steps-item-process .ant-steps-item-title")).toHaveText("Carpeta");
});

test("an id from the address stays in its path segment", async ({ page }) => {
  await signedInAs(page, PHOTOGRAPHER);
  const seen = recordCalls(page);
  await page.goto("/admin/events/%2e%2e%2fusers");
  await expect(toast(page, "Error al cargar evento")).toBeVisible();
  const paths = seen.map((call) => `${call.method} ${call.path}`);
  expect(paths).toEqual(
    expect.arrayContaining(["GET /events/admin/..%2Fusers", "GET /events/..%2Fusers/dorsal-config"]),
  );
  expect(
    paths.filter((path) => !path.includes("..%2Fusers") && path !== "GET /auth/me" && path !== "GET /plans/quota/me"),
  ).toEqual([]);
});
