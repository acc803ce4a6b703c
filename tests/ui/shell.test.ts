import { CUSTOMER, OPERATOR, PHOTOGRAPHER } from "./support/accounts";
import { accessTokenFor, answerApi, expect, storeSession, test, toast, watchApi } from "./support/fixtures";
import type { Page } from "@playwright/test";

const frame = (page: Page) => page.locator(".ant-layout-sider");
const screenSlot = (page: Page) => page.locator("[data-screen]");
const selectedItems = (page: Page) => page.locator(".ant-menu-item-selected");

async function signedInAs(page: Page, account: { email: string; password: string }) {
  await storeSession(page, { auth: await accessTokenFor(account.email, account.password) });
}

test.describe("landing", () => {
  for (const [who, account, home] of [
    ["a photographer", PHOTOGRAPHER, "/admin/events"],
    ["the operator", OPERATOR, "/events"],
  ] as const) {
    test(`"/" with a stored session of ${who} lands on ${home}`, async ({ page }) => {
      await signedInAs(page, account);
      await page.goto("/");
      await expect(page).toHaveURL(home);
      await expect(screenSlot(page)).toHaveAttribute("data-screen", "events");
      await expect(page.locator("header")).toContainText(account.email);
      await expect(selectedItems(page)).toHaveText(["Eventos"]);
    });
  }

  test('"/" and a guarded page without a session land on /login', async ({ page }) => {
    await page.goto("/");
    await expect(page).toHaveURL("/login");
    await page.goto("/admin/orders");
    await expect(page).toHaveURL("/login");
    await expect(page.getByRole("button", { name: "Entrar" })).toBeVisible();
  });

  test("a refused stored token ends on /login without a notice, keeping the refresh token", async ({ page }) => {
    await storeSession(page, { auth: "not-a-token", refresh: "kept-refresh" });
    const api = watchApi(page);
    await page.goto("/admin/events");
    await expect(page).toHaveURL("/login");
    await expect(page.getByRole("button", { name: "Entrar" })).toBeVisible();
    expect(
      await page.evaluate(() => [localStorage.getItem("auth_token"), localStorage.getItem("refresh_token")]),
    ).toEqual([null, "kept-refresh"]);
    expect(api).toEqual(["GET /auth/me"]);
    await expect(page.locator(".ant-message-notice")).toHaveCount(0);
  });

  test("a customer's stored token lands on /login with the notice once, for 8 seconds", async ({ page }) => {
    await page.clock.install();
    await signedInAs(page, CUSTOMER);
    const api = watchApi(page);
    await page.goto("/");
    await expect(page).toHaveURL("/login");
    const notice = toast(
      page,
      "Esta cuenta es de comprador. El panel es para fotógrafos: activa una suscripción en brisalen.com/precios para vender tus fotos.",
    );
    await expect(notice).toHaveCount(1);
    await expect(notice.locator(".ant-message-warning")).toBeVisible();
    await page.clock.runFor(7_500);
    await expect(notice).toBeVisible();
    await page.clock.runFor(1_500);
    await expect(notice).toHaveCount(0);
    expect(api).not.toContain("POST /auth/logout");
    expect(await page.evaluate(() => localStorage.getItem("refresh_token"))).toBeNull();
  });
});

test.describe("routes", () => {
  test("a photographer gets the operator's new-event page in the frame, nothing selected", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await page.goto("/events/new");
    await expect(page).toHaveURL("/events/new");
    await expect(frame(page)).toBeVisible();
    await expect(screenSlot(page)).toHaveAttribute("data-screen", "new-event");
    await expect(selectedItems(page)).toHaveCount(0);
  });

  for (const [path, screen, selected] of [
    ["/admin/events/new", "new-event", "Nuevo Evento"],
    ["/admin/events/settings", "settings", "Ajustes"],
    ["/admin/events/ev-123", "event", "Eventos"],
    // Paths match with their case: "NEW" is an event's id, not the child "new".
    ["/admin/events/NEW", "event", "Eventos"],
    ["/admin/users", "customers", "Clientes"],
    ["/admin/orders", "orders", "Pedidos"],
  ] as const) {
    test(`${path} opens the ${screen} page with "${selected}" selected`, async ({ page }) => {
      await signedInAs(page, PHOTOGRAPHER);
      await page.goto(path);
      await expect(page).toHaveURL(path);
      await expect(screenSlot(page)).toHaveAttribute("data-screen", screen);
      await expect(selectedItems(page)).toHaveText([selected]);
    });
  }

  for (const path of [
    "/admin/users/u1",
    "/admin/orders/o1/items",
    "/admin/events/ev-1/albums",
    "/admin",
    "/nowhere",
    "/ADMIN/USERS",
    "/Admin/Orders",
    "/EVENTS/new",
    "/Login",
  ]) {
    test(`${path} is no route and goes home`, async ({ page }) => {
      await signedInAs(page, OPERATOR);
      await page.goto(path);
      await expect(page).toHaveURL("/events");
    });
  }

  test("the menu leads to each page of the operator's tree", async ({ page }) => {
    await signedInAs(page, OPERATOR);
    await page.goto("/events");
    const menu = page.locator(".ant-menu");
    await expect(menu.locator(".ant-menu-item")).toHaveText([
      "Eventos",
      "Nuevo Evento",
      "Clientes",
      "Pedidos",
      "Ajustes",
    ]);
    for (const [label, path] of [
      ["Nuevo Evento", "/events/new"],
      ["Clientes", "/admin/users"],
      ["Pedidos", "/admin/orders"],
      ["Ajustes", "/events/settings"],
      ["Eventos", "/events"],
    ]) {
      await menu.getByText(label, { exact: true }).click();
      await expect(page).toHaveURL(path);
      await expect(selectedItems(page)).toHaveText([label]);
    }
  });

  test('"Salir" signs out and goes to /login', async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const api = watchApi(page);
    await page.goto("/admin/events");
    // The page's own loads end first: one answered after the sign-out would find no session and load /login again.
    await expect(page.locator("header .ant-tag")).toBeVisible();
    await expect(page.locator("main .ant-table-row").first()).toBeVisible();
    await page.getByRole("button", { name: "Salir" }).click();
    await expect(page).toHaveURL("/login");
    expect(api).toContain("POST /auth/logout");
    expect(
      await page.evaluate(() => [localStorage.getItem("auth_token"), localStorage.getItem("refresh_token")]),
    ).toEqual([null, null]);
    await page.goto("/admin/events");
    await expect(page).toHaveURL("/login");
  });
});

test.describe("quota badge", () => {
  const badge = (page: Page) => page.locator("header .ant-tag");

  // Every field of the record but `remaining`, whose absence counts as 0, is part of the answer.
  const quotaOf = (fields: Record<string, unknown>) => ({
    bypassed: false,
    current: 0,
    planMax: 0,
    overageBlocks: 0,
    overageMonthlyCostCents: 0,
    ...fields,
  });

  for (const [name, quota, colour, text, hint] of [
    [
      "999 left",
      { plan: { name: "Pro" }, remaining: 999, current: 4001, planMax: 5000 },
      "orange",
      "999 fotos",
      "4001 de 5000 fotos · plan Pro",
    ],
    [
      "1000 left",
      { plan: { name: "Pro" }, remaining: 1000, current: 4000, planMax: 5000 },
      "green",
      "1000 fotos",
      "4000 de 5000 fotos · plan Pro",
    ],
    // The page speaks Spanish, which groups digits from five on.
    [
      "12000 left",
      { plan: { name: "Pro" }, remaining: 12000, current: 8000, planMax: 20000 },
      "green",
      "12.000 fotos",
      "8000 de 20.000 fotos · plan Pro",
    ],
    [
      "0 left",
      { plan: { name: "Pro" }, remaining: 0, overageBlocks: 1, overageMonthlyCostCents: 500 },
      "red",
      "Sobre techo",
      "1 bloque(s) de sobreprecio (~5.00 $/mes)",
    ],
    [
      "remaining absent",
      { plan: { name: "Pro" }, current: 7, planMax: 7 },
      "red",
      "Sobre techo",
      "7 de 7 fotos · plan Pro",
    ],
    [
      "no plan",
      { bypassed: false, plan: null },
      "red",
      "Sin plan",
      "Sin suscripción activa: no puedes registrar fotos",
    ],
  ] as const) {
    test(`${name}: ${colour} "${text}"`, async ({ page }) => {
      await signedInAs(page, PHOTOGRAPHER);
      await answerApi(page, "GET", "/plans/quota/me", { status: 200, json: quotaOf(quota) });
      await page.goto("/admin/events");
      await expect(badge(page)).toHaveText(text);
      await expect(badge(page)).toHaveClass(new RegExp(`ant-tag-${colour}`));
      await badge(page).hover();
      await expect(page.locator(".ant-tooltip")).toHaveText(hint);
    });
  }

  test("bypassed: a neutral tag, asked once while moving between pages", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/plans/quota/me", { status: 200, json: quotaOf({ bypassed: true, plan: null }) });
    const api = watchApi(page);
    await page.goto("/admin/events");
    await expect(badge(page)).toHaveText("Fotógrafo");
    await expect(badge(page)).not.toHaveClass(/ant-tag-(red|orange|green)/);
    await page.locator(".ant-menu").getByText("Pedidos").click();
    await expect(page).toHaveURL("/admin/orders");
    await expect(badge(page)).toHaveText("Fotógrafo");
    expect(api.filter((call) => call === "GET /plans/quota/me")).toHaveLength(1);
  });

  test("a failed quota call hides the badge and shows nothing else", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/plans/quota/me", { status: 500, json: { error: "down" } });
    await page.goto("/admin/events");
    await expect(page.locator("header")).toContainText(PHOTOGRAPHER.email);
    await expect(badge(page)).toHaveCount(0);
    await expect(page.locator(".ant-message-notice")).toHaveCount(0);
  });
});
