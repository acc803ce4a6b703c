import type { Locator, Page } from "@playwright/test";
import { OPERATOR, PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, toast } from "./support/fixtures";
import { expectNamedIconButton } from "./support/iconButtons";
import { test } from "./support/ownBackend";
import { expectFitsWindow } from "./support/screenFit";
import { selectOption } from "./support/selectOption";
import { AMOUNT, EMAIL, FIRST_NAME, LAST_NAME, PHOTO } from "../support/longestTexts";
import { answerDelay, scaled } from "../waits";
import { pressInBubble } from "./support/bubble";

const rows = (page: Page) => page.locator("main .ant-table-tbody > tr.ant-table-row");
const row = (page: Page, text: string) => rows(page).filter({ hasText: text });
const summary = (page: Page, label: string) => page.locator(".ant-card").filter({ hasText: label });
const search = (page: Page) => page.getByPlaceholder("Buscar por cliente, evento o ID...");
const drawer = (page: Page) => page.locator(".ant-drawer-body");
const values = (scope: Locator) => scope.locator(".ant-descriptions-item-content");
const card = (page: Page, title: string | RegExp) =>
  drawer(page)
    .locator(".ant-card")
    .filter({ has: page.locator(".ant-card-head-title", { hasText: title }) });
const bubble = (page: Page) => page.locator(".ant-popover:visible");
const completeIcon = (scope: Locator) => scope.getByRole("button", { name: "Completar" });
const cancelIcon = (scope: Locator) => scope.getByRole("button", { name: "Cancelar" });

async function openOrders(
  page: Page,
  backend: { signIn: (page: Page, account: typeof PHOTOGRAPHER) => Promise<void> },
  account = PHOTOGRAPHER,
) {
  await backend.signIn(page, account);
  await page.goto("/admin/orders");
  await expect(rows(page).first()).toBeVisible();
}

// Under a busy machine a page with its drawers and bubbles needs more than the default.
test.describe.configure({ timeout: scaled(60_000) });

test.describe("list, summary and filters", () => {
  test("shows the photographer's orders, their count and the completed revenue", async ({ page, backend }) => {
    await openOrders(page, backend);
    await expect(page.getByRole("heading", { name: "Pedidos recibidos" })).toBeVisible();
    await expect(summary(page, "Pedidos")).toContainText("4");
    await expect(summary(page, "Ingresos completados")).toContainText("25.00 $");
    await expect(rows(page)).toHaveCount(4);
    await expect(row(page, "ord-1001@").locator("td")).toHaveCount(0);
    await expect(rows(page).nth(3).locator("td")).toHaveText([
      "Ana Pérezcomprador@brisalen.test",
      "Maratón de Caracas 2025",
      "3",
      "37.50 $",
      "18-03-2025",
      "Pendiente",
      /Ver/,
    ]);
    await expect(rows(page).nth(3).locator(".ant-tag")).toHaveClass(/ant-tag-orange/);
    // An order without photos counts 0; only pending orders offer the two actions.
    await expect(row(page, "María Gil").locator("td").nth(2)).toHaveText("0");
    await expect(completeIcon(row(page, "Carlos Méndez"))).toHaveCount(0);
    await expect(row(page, "Carlos Méndez").locator(".ant-tag")).toHaveClass(/ant-tag-green/);
    await expect(row(page, "Cancelado").locator(".ant-tag")).toHaveClass(/ant-tag-red/);
    await expect(completeIcon(row(page, "María Gil"))).toBeVisible();
  });

  test("the operator sees every photographer's orders", async ({ page, backend }) => {
    await openOrders(page, backend, OPERATOR);
    await expect(rows(page)).toHaveCount(6);
    await expect(summary(page, "Ingresos completados")).toContainText("45.00 $");
    await expect(row(page, "Triatlón de Margarita").first()).toBeVisible();
  });

  test("searches by name, e-mail, event and id when the search is submitted", async ({ page, backend }) => {
    await openOrders(page, backend, OPERATOR);
    await search(page).fill("  ANA ");
    await expect(rows(page)).toHaveCount(6);
    await search(page).press("Enter");
    // By name, whatever the case and the blanks around.
    await expect(rows(page).locator("td:first-child strong")).toHaveText(["Ana Pérez", "Ana Pérez"]);
    await search(page).fill("maria.");
    await search(page).press("Enter");
    await expect(rows(page).locator("td:first-child strong")).toHaveText([
      "María de los Ángeles Fernández-Villanueva de la Santísima Trinidad",
      "María Gil",
    ]);
    await search(page).fill("margarita");
    await page.locator(".ant-input-search-btn").click();
    await expect(rows(page)).toHaveCount(2);
    await search(page).fill("1004");
    await search(page).press("Enter");
    await expect(rows(page)).toHaveCount(1);
    await expect(rows(page)).toContainText("sin.nombre@example.com");
    await search(page).fill("zzz");
    await search(page).press("Enter");
    await expect(page.locator(".ant-table-placeholder")).toContainText("Ningún pedido coincide con la búsqueda.");
    await page.locator(".ant-input-clear-icon").click();
    await expect(rows(page)).toHaveCount(6);
  });

  test("filters by status at once, and the summary stays that of every order", async ({ page, backend }) => {
    await openOrders(page, backend, OPERATOR);
    await search(page).fill("margarita");
    await search(page).press("Enter");
    await selectOption(page, page.locator("main .ant-select"), "Completado");
    await expect(rows(page)).toHaveCount(1);
    await selectOption(page, page.locator("main .ant-select"), "Cancelado");
    await expect(rows(page)).toHaveCount(0);
    await expect(page.locator(".ant-table-placeholder")).toContainText("Ningún pedido con este estado.");
    await expect(summary(page, "Pedidos")).toContainText("6");
    await expect(summary(page, "Ingresos completados")).toContainText("45.00 $");
    // Both filters survive a reload.
    await page.getByRole("button", { name: "Actualizar" }).click();
    await expect(page.locator("main .ant-select")).toContainText("Cancelado");
    await expect(rows(page)).toHaveCount(0);
    await page.locator("main .ant-select").hover();
    await page.locator("main .ant-select-clear").click();
    await expect(rows(page)).toHaveCount(2);
  });

  test("an answer that is not a list shows no orders and no error", async ({ page, backend }) => {
    await answerApi(page, "GET", "/orders", { status: 200, json: { data: [] } });
    await backend.signIn(page, PHOTOGRAPHER);
    await page.goto("/admin/orders");
    await expect(page.locator(".ant-table-placeholder")).toContainText("Todavía no hay pedidos.");
    await expect(summary(page, "Pedidos")).toContainText("0");
    await expect(summary(page, "Ingresos completados")).toContainText("0.00 $");
    await expect(page.locator(".ant-message-notice")).toHaveCount(0);
  });

  test("a list that cannot be reloaded keeps its rows", async ({ page, backend }) => {
    await openOrders(page, backend);
    await answerApi(page, "GET", "/orders", { status: 500, body: "" });
    await page.getByRole("button", { name: "Actualizar" }).click();
    await expect(toast(page, "Error al cargar pedidos")).toBeVisible();
    await expect(rows(page)).toHaveCount(4);
  });

  test("an unknown status, an empty event title and a date that is not one show as they come", async ({
    page,
    backend,
  }) => {
    await answerApi(page, "GET", "/orders", {
      status: 200,
      json: [
        {
          id: "ord-x",
          user: { firstName: "", lastName: "", email: "x@example.com" },
          whatsappNumber: "",
          event: { title: "" },
          items: [],
          totalAmount: 12.5,
          createdAt: "pronto",
          status: "refunded",
        },
      ],
    });
    await backend.signIn(page, PHOTOGRAPHER);
    await page.goto("/admin/orders");
    await expect(rows(page).locator("td")).toHaveText([
      "x@example.comx@example.com",
      "—",
      "0",
      "12.50 $",
      "pronto",
      "refunded",
      /Ver/,
    ]);
    await expect(rows(page).locator(".ant-tag")).not.toHaveClass(/ant-tag-(orange|green|red)/);
    await expect(rows(page).getByRole("button")).toHaveText(["Ver"]);
    await rows(page).getByRole("button", { name: "Ver" }).click();
    await expect(values(card(page, "Cliente"))).toHaveText(["x@example.com", "x@example.com", "—"]);
    await expect(values(card(page, "Pedido"))).toHaveText(["ord-x", "—", "pronto", "refunded"]);
    await expect(card(page, "Fotos (0)")).toContainText("Este pedido no tiene fotos registradas.");
    await expect(drawer(page).getByRole("button", { name: "Completar" })).toHaveCount(0);
  });
});

test.describe("the drawer and the actions", () => {
  test("shows an order and completes it at once from the drawer", async ({ page, backend }) => {
    await openOrders(page, backend);
    await row(page, "37.50 $").getByRole("button", { name: "Ver" }).click();
    await expect(page.locator(".ant-drawer-title")).toHaveText("Detalle del pedido");
    await expect(values(card(page, "Cliente"))).toHaveText(["Ana Pérez", "comprador@brisalen.test", "+584142223344"]);
    await expect(values(card(page, "Pedido"))).toHaveText([
      "ord-1001",
      "Maratón de Caracas 2025",
      "18-03-2025 14:30",
      "Pendiente",
    ]);
    await expect(card(page, "Fotos (3)").locator(".ant-table-tbody > tr")).toHaveText([
      "SALIDA_0003.webp12.50 $",
      "SALIDA_0006.webp12.50 $",
      "SALIDA_0009.webp12.50 $",
    ]);
    await expect(drawer(page)).toContainText("Total37.50 $");
    await drawer(page).getByRole("button", { name: "Completar" }).click();
    await expect(bubble(page)).toHaveCount(0);
    await expect(toast(page, "Pedido completado")).toBeVisible();
    await expect(page.locator(".ant-drawer-open")).toHaveCount(0);
    await expect(row(page, "37.50 $")).toContainText("Completado");
    await expect(summary(page, "Ingresos completados")).toContainText("62.50 $");
  });

  test("cancels from the drawer after the confirmation", async ({ page, backend }) => {
    await openOrders(page, backend);
    await row(page, "37.50 $").getByRole("button", { name: "Ver" }).click();
    await drawer(page).getByRole("button", { name: "Cancelar" }).click();
    await expect(bubble(page).locator(".ant-popconfirm-title")).toHaveText("¿Cancelar este pedido?");
    await pressInBubble(bubble(page), "Volver");
    await expect(row(page, "37.50 $")).toContainText("Pendiente");
    await drawer(page).getByRole("button", { name: "Cancelar" }).click();
    await pressInBubble(bubble(page), "Cancelar");
    await expect(toast(page, "Pedido cancelado")).toBeVisible();
    await expect(row(page, "37.50 $")).toContainText("Cancelado");
  });

  test("completes and cancels from the table, each after its confirmation", async ({ page, backend }) => {
    await openOrders(page, backend);
    await completeIcon(row(page, "37.50 $")).click();
    await expect(bubble(page).locator(".ant-popconfirm-title")).toHaveText("¿Completar este pedido?");
    await expect(bubble(page).locator(".ant-popconfirm-description")).toHaveText("El pedido queda como entregado.");
    await pressInBubble(bubble(page), "Completar");
    await expect(toast(page, "Pedido completado")).toBeVisible();
    await expect(row(page, "37.50 $")).toContainText("Completado");

    await cancelIcon(row(page, "María Gil")).click();
    await expect(bubble(page).locator(".ant-popconfirm-description")).toHaveText(
      "El cliente verá el pedido como cancelado. Esta acción no se puede deshacer.",
    );
    await pressInBubble(bubble(page), "Cancelar");
    await expect(toast(page, "Pedido cancelado")).toBeVisible();
    await expect(row(page, "María Gil")).toContainText("Cancelado");
    const sent = [
      ...(await backend.calls("PATCH", "/orders/{id}/complete")),
      ...(await backend.calls("PATCH", "/orders/{id}/cancel")),
    ];
    expect(sent.map((call) => [call.path, call.body])).toEqual([
      ["/api/orders/ord-1001/complete", null],
      ["/api/orders/ord-1005/cancel", null],
    ]);
  });

  test("the table's icon buttons say their names on hover", async ({ page, backend }) => {
    await openOrders(page, backend);
    await expectNamedIconButton(completeIcon(row(page, "37.50 $")), "Completar");
    await expectNamedIconButton(cancelIcon(row(page, "37.50 $")), "Cancelar");
  });

  test("an action the back end refuses shows its words and leaves the drawer open", async ({ page, backend }) => {
    await openOrders(page, backend);
    // Settled from elsewhere after the list was loaded.
    expect(await backend.callAs(PHOTOGRAPHER, "PATCH", "/orders/ord-1001/cancel")).toBe(200);
    await row(page, "37.50 $").getByRole("button", { name: "Ver" }).click();
    await drawer(page).getByRole("button", { name: "Completar" }).click();
    await expect(toast(page, "El pedido ya está cancelado")).toBeVisible();
    await expect(page.locator(".ant-drawer-open")).toHaveCount(1);

    await answerApi(page, "PATCH", "/orders/ord-1005/complete", { status: 500, body: "oops" });
    await page.locator(".ant-drawer-close").click();
    await completeIcon(row(page, "María Gil")).click();
    await pressInBubble(bubble(page), "Completar");
    await expect(toast(page, "Error al actualizar el pedido")).toBeVisible();
    await expect(row(page, "María Gil")).toContainText("Pendiente");
  });

  test("the end of one order's action leaves another order's busy mark alone", async ({ page, backend }) => {
    await openOrders(page, backend);
    // The first action ends while the second is still under way.
    await backend.control("/delay", { method: "PATCH", path: "/orders/ord-1001/complete", ms: answerDelay(4_000) });
    await backend.control("/delay", { method: "PATCH", path: "/orders/ord-1005/cancel", ms: answerDelay(9_000) });
    await completeIcon(row(page, "37.50 $")).click();
    await pressInBubble(bubble(page), "Completar");
    await cancelIcon(row(page, "María Gil")).click();
    await pressInBubble(bubble(page), "Cancelar");
    await expect(cancelIcon(row(page, "María Gil"))).toHaveClass(/ant-btn-loading/);
    expect((await backend.calls("PATCH", "/orders/ord-1001/complete")).map((call) => call.status)).toEqual([null]);
    await expect(toast(page, "Pedido completado")).toBeVisible();
    await expect(row(page, "37.50 $")).toContainText("Completado");
    await expect(cancelIcon(row(page, "María Gil"))).toHaveClass(/ant-btn-loading/);
    await expect(completeIcon(row(page, "María Gil"))).toHaveClass(/ant-btn-loading/);
    await expect(toast(page, "Pedido cancelado")).toBeVisible();
    await expect(row(page, "María Gil")).toContainText("Cancelado");
  });

  test("the end of one order's action leaves another order opened meanwhile on screen", async ({ page, backend }) => {
    await openOrders(page, backend);
    await backend.control("/delay", { method: "PATCH", path: "/orders/ord-1001/complete", ms: answerDelay(4_000) });
    await row(page, "37.50 $").getByRole("button", { name: "Ver" }).click();
    await drawer(page).getByRole("button", { name: "Completar" }).click();
    await page.locator(".ant-drawer-close").click();
    await row(page, "María Gil").getByRole("button", { name: "Ver" }).click();
    await expect(values(card(page, "Cliente")).first()).toHaveText("María Gil");
    expect((await backend.calls("PATCH", "/orders/ord-1001/complete")).map((call) => call.status)).toEqual([null]);
    await expect(toast(page, "Pedido completado")).toBeVisible({ timeout: scaled(10_000) });
    await expect(row(page, "37.50 $")).toContainText("Completado");
    await expect(page.locator(".ant-drawer-open")).toHaveCount(1);
    await expect(values(card(page, "Cliente")).first()).toHaveText("María Gil");
    await expect(drawer(page).getByRole("button", { name: "Completar" })).toBeEnabled();
  });

  test("after a reload the drawer shows the reloaded order, not the copy it was opened with", async ({
    page,
    backend,
  }) => {
    await openOrders(page, backend);
    await backend.control("/delay", { method: "GET", path: "/orders", ms: answerDelay(4_000) });
    await page.getByRole("button", { name: "Actualizar" }).click();
    expect(await backend.callAs(PHOTOGRAPHER, "PATCH", "/orders/ord-1001/complete")).toBe(200);
    // The table is covered while it loads; the keyboard still reaches its buttons.
    await row(page, "37.50 $").getByRole("button", { name: "Ver" }).press("Enter");
    await expect(values(card(page, "Pedido")).nth(3)).toHaveText("Pendiente");
    await expect(values(card(page, "Pedido")).nth(3)).toHaveText("Completado");
    await expect(drawer(page).getByRole("button", { name: "Completar" })).toHaveCount(0);
    await expect(drawer(page).getByRole("button", { name: "Cancelar" })).toHaveCount(0);
  });
});

test.describe("in the smallest window, 1024 x 700", () => {
  test.use({ viewport: { width: 1024, height: 700 } });

  test("an order of the longest name, e-mail and amount: the drawer and its buttons stay inside the window", async ({
    page,
    backend,
  }) => {
    await backend.control("/buyer", {
      eventId: "evt-trail-avila-10k",
      firstName: FIRST_NAME,
      lastName: LAST_NAME,
      email: EMAIL,
      filename: PHOTO,
      amount: AMOUNT,
    });
    await openOrders(page, backend);
    await row(page, "9999999.99 $").getByRole("button", { name: "Ver" }).click();
    await expect(drawer(page).getByRole("button", { name: "Completar" })).toBeVisible();
    await expectFitsWindow(page, "order drawer");
    // What the card cannot show of the address is in its tooltip.
    await values(card(page, "Cliente")).nth(1).locator(".email-text").hover();
    await expect(page.getByRole("tooltip")).toHaveText(EMAIL);
  });
});
