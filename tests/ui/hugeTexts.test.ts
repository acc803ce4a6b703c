// Texts too long for the page: form fields take only so much, and a huge text from the back end
// is drawn clipped, so the page keeps answering.
import type { Locator, Page } from "@playwright/test";
import { PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, test } from "./support/fixtures";
import { watchLongestTask } from "./support/longestTask";
import { backendAs, signedInAs } from "./support/workspace";
import { scaled } from "../waits";

// Each test drives a whole page; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(90_000) });

const MEGABYTE = 1_000_000;
const huge = (letter: string) => letter.repeat(MEGABYTE);
const clipped = (letter: string) => `${letter.repeat(2000)}…`;
const TRAIL = "evt-trail-avila-10k";

const menuItem = (page: Page, label: string) => page.locator(".ant-menu").getByText(label, { exact: true });

/**
 * The fastest of three drawings, in milliseconds of the page's thread: a shared machine only ever
 * adds time to a task, so the fastest is the one nearest what the page itself needs.
 */
async function fastestOf3(draw: () => Promise<number>): Promise<number> {
  const times: number[] = [];
  for (let round = 0; round < 3; round += 1) times.push(await draw());
  return Math.min(...times);
}

/**
 * The longest task while the huge answer was drawn stays under 200 ms. A busy machine can take that
 * long to draw the same page with its ordinary answer; the huge texts may then add at most 100 ms
 * to what that drawing took. Both figures go into the report.
 */
function expectPageStillAnswering(hugeMs: number, ordinaryMs: number) {
  test.info().annotations.push({
    type: "longest task",
    description: `${hugeMs.toFixed(1)} ms of the page's thread (its ordinary answer: ${ordinaryMs.toFixed(1)} ms)`,
  });
  expect(hugeMs).toBeLessThan(Math.max(200, ordinaryMs + 100));
}

/**
 * Waits until the page shows a text, reading it with one plain call rather than through locators,
 * whose matching runs on the page's thread too and would be measured with the page.
 */
async function drawn(page: Page, text: string) {
  await expect
    .poll(() => page.evaluate((text) => document.querySelector("main")?.textContent?.includes(text) ?? false, text))
    .toBe(true);
}

/**
 * Clicks the first element of the selector whose text is exactly the label, with one plain call:
 * a locator's matching would run on the page's thread inside the measured time.
 */
async function plainClick(page: Page, selector: string, label: string) {
  await page.evaluate(
    ([selector, label]) => {
      const target = [...document.querySelectorAll<HTMLElement>(selector)].find((e) => e.textContent?.trim() === label);
      if (!target) throw new Error(`nothing to click: ${label}`);
      target.click();
    },
    [selector, label],
  );
}

/** The page still answers: a click on the menu opens another page. */
async function stillAnswers(page: Page) {
  await menuItem(page, "Ajustes").click();
  await expect(page.getByRole("heading", { name: "Ajustes" })).toBeVisible();
}

test.describe("a megabyte title from the back end", () => {
  test.beforeEach(async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
  });

  test("the events list shows it clipped and keeps answering", async ({ page }) => {
    const call = await backendAs(PHOTOGRAPHER);
    const list = await call<{ data: Array<Record<string, unknown>> }>("GET", "/events/me");
    const data = list.data.map((event) =>
      event.id === TRAIL ? { ...event, title: huge("T"), location: huge("L") } : event,
    );
    await page.goto("/admin/events");
    await expect(page.getByText("Trail Ávila 10K")).toBeVisible();
    // The page is up before the watch starts: what is measured is an answer coming in and being
    // drawn, the ordinary one and then, answered once each time, the huge one.
    const refreshDrawn = async (shown: string) => {
      const task = await watchLongestTask(page);
      const refreshed = page.waitForResponse((answer) => answer.url().includes("/events/me"));
      await plainClick(page, "main button", "Actualizar");
      await refreshed;
      await drawn(page, shown);
      return task();
    };
    // The timed answers carry the megabyte title alone; the location's clipping is checked after.
    const titleOnly = list.data.map((event) => (event.id === TRAIL ? { ...event, title: huge("T") } : event));
    const ordinaryMs = await fastestOf3(() => refreshDrawn("Trail Ávila 10K"));
    const hugeMs = await fastestOf3(async () => {
      await answerApi(page, "GET", "/events/me", { status: 200, json: { ...list, data: titleOnly } }, { times: 1 });
      const ms = await refreshDrawn(clipped("T"));
      await refreshDrawn("Trail Ávila 10K");
      return ms;
    });
    expectPageStillAnswering(hugeMs, ordinaryMs);
    await answerApi(page, "GET", "/events/me", { status: 200, json: { ...list, data } });
    await plainClick(page, "main button", "Actualizar");
    await drawn(page, clipped("T"));
    const row = page.locator("main .ant-table-tbody > tr.ant-table-row").filter({ hasText: clipped("T") });
    await expect(row.locator("td").first()).toHaveText(clipped("T"));
    await expect(row.locator("td").nth(1)).toHaveText(clipped("L"));
    await stillAnswers(page);
  });

  test("an event's page with it keeps answering", async ({ page }) => {
    const call = await backendAs(PHOTOGRAPHER);
    const event = await call<Record<string, unknown>>("GET", `/events/admin/${TRAIL}`);
    // The event's page is drawn once with its own texts first, so its script is loaded before
    // the watch starts: what is measured is the huge answer being drawn.
    await page.goto(`/admin/events/${TRAIL}`);
    await expect(page.getByRole("heading", { name: "Editar Evento" })).toBeVisible();
    const backToEvent = async () => {
      await menuItem(page, "Ajustes").click();
      await expect(page.getByRole("heading", { name: "Ajustes" })).toBeVisible();
      const task = await watchLongestTask(page);
      await page.evaluate((path) => {
        history.pushState(null, "", path);
        dispatchEvent(new PopStateEvent("popstate"));
      }, `/admin/events/${TRAIL}`);
      await drawn(page, "Editar Evento");
      return task;
    };
    const ordinaryMs = await fastestOf3(async () => (await backToEvent())());
    await answerApi(page, "GET", `/events/admin/${TRAIL}`, {
      status: 200,
      json: { ...event, title: huge("T"), location: huge("L") },
    });
    expectPageStillAnswering(await fastestOf3(async () => (await backToEvent())()), ordinaryMs);
    await expect(page.getByRole("heading", { name: "Editar Evento" })).toBeVisible();
    await expect(page.getByLabel("Título")).toHaveValue(clipped("T"));
    await expect(page.getByLabel("Ubicación")).toHaveValue(clipped("L"));
    await stillAnswers(page);
  });

  test("the orders page shows a huge buyer and event clipped and keeps answering", async ({ page }) => {
    const call = await backendAs(PHOTOGRAPHER);
    const orders = await call<Array<Record<string, unknown>>>("GET", "/orders");
    const changed = orders.map((order) =>
      order.id === "ord-1001"
        ? {
            ...order,
            user: { ...(order.user as object), firstName: huge("N"), lastName: "", email: `${huge("e")}@x.es` },
            event: { ...(order.event as object), title: huge("T") },
          }
        : order,
    );
    // The orders page is drawn once with its own texts first, so its script is loaded before the
    // watch starts.
    await page.goto("/admin/events/settings");
    await menuItem(page, "Pedidos").click();
    await expect(page.locator("main .ant-table-tbody > tr.ant-table-row").first()).toBeVisible();
    const backToOrders = async (shown: string) => {
      await menuItem(page, "Ajustes").click();
      await expect(page.getByRole("heading", { name: "Ajustes" })).toBeVisible();
      const task = await watchLongestTask(page);
      await plainClick(page, ".ant-menu-item", "Pedidos");
      await drawn(page, shown);
      return task;
    };
    const ordinaryTitle = (orders.find((order) => order.id === "ord-1001")?.event as { title: string }).title;
    const ordinaryMs = await fastestOf3(async () => (await backToOrders(ordinaryTitle))());
    // The timed answers carry the megabyte event title alone; the buyer's clipping is checked after.
    const titleOnly = orders.map((order) =>
      order.id === "ord-1001" ? { ...order, event: { ...(order.event as object), title: huge("T") } } : order,
    );
    await answerApi(page, "GET", "/orders", { status: 200, json: titleOnly });
    expectPageStillAnswering(await fastestOf3(async () => (await backToOrders(clipped("T")))()), ordinaryMs);
    await answerApi(page, "GET", "/orders", { status: 200, json: changed });
    const buyerDrawn = await backToOrders(clipped("N"));
    await buyerDrawn();
    const row = page.locator("main .ant-table-tbody > tr.ant-table-row").filter({ hasText: clipped("T") });
    await expect(row.locator("td").nth(1)).toHaveText(clipped("T"));
    await expect(row.locator("td").first()).toHaveText(`${clipped("N")}${clipped("e")}`);
    await row.getByRole("button", { name: "Ver" }).click();
    await expect(page.locator(".ant-drawer-body")).toContainText(clipped("N"));
    await page.locator(".ant-drawer-close").click();
    await stillAnswers(page);
  });
});

test.describe("form fields take only so many characters", () => {
  test.beforeEach(async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
  });

  const typed = "x".repeat(300);
  const cases: Array<{ name: string; path: string; field: (page: Page) => Locator; cap: number }> = [
    { name: "a new event's title", path: "/admin/events/new", field: (page) => page.getByLabel("Título"), cap: 200 },
    {
      name: "a new event's location",
      path: "/admin/events/new",
      field: (page) => page.getByLabel("Ubicación"),
      cap: 120,
    },
    { name: "an event's title", path: `/admin/events/${TRAIL}`, field: (page) => page.getByLabel("Título"), cap: 200 },
    {
      name: "an event's location",
      path: `/admin/events/${TRAIL}`,
      field: (page) => page.getByLabel("Ubicación"),
      cap: 120,
    },
    {
      name: "a new album's name",
      path: `/admin/events/${TRAIL}`,
      field: (page) => page.getByLabel("Nombre del nuevo álbum"),
      cap: 120,
    },
    {
      name: "an album's name",
      path: `/admin/events/${TRAIL}`,
      field: (page) => page.locator("[data-album-row] input").first(),
      cap: 120,
    },
    {
      name: "the events search",
      path: "/admin/events",
      field: (page) => page.getByPlaceholder("Buscar eventos..."),
      cap: 100,
    },
    {
      name: "the orders search",
      path: "/admin/orders",
      field: (page) => page.getByPlaceholder("Buscar por cliente, evento o ID..."),
      cap: 100,
    },
  ];

  for (const { name, path, field, cap } of cases) {
    test(`${name} takes ${cap} characters`, async ({ page }) => {
      await page.goto(path);
      const input = field(page);
      await input.fill(typed);
      await expect(input).toHaveValue(typed.slice(0, cap));
    });
  }
});
