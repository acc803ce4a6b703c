import type { Page } from "@playwright/test";
import { OPERATOR, PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, test, toast } from "./support/fixtures";
import { callsOf, freshEvent, holdApi, recordCalls, signedInAs } from "./support/workspace";
import { scaled } from "../waits";
import { pressInBubble } from "./support/bubble";

// Each test drives a whole page against the shared fake back end; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(60_000) });

const rows = (page: Page) => page.locator(".ant-table-tbody tr.ant-table-row");
const row = (page: Page, title: string) => rows(page).filter({ hasText: title });
const listCalls = (seen: ReturnType<typeof recordCalls>) =>
  seen
    .filter((c) => c.method === "GET" && /^\/events\/(me|admin\/list)$/.test(c.path))
    .map((c) => `${c.path}${c.query}`);

const event = (id: string, changes: Record<string, unknown> = {}) => ({
  id,
  title: `Evento ${id}`,
  location: "Caracas",
  dateStart: "2024-05-01T00:00:00Z",
  dateEnd: "2024-05-02",
  photoCount: 3,
  status: "ready",
  ...changes,
});

test.describe("events list by role", () => {
  test("a photographer lists their own events from /events/me and edits under /admin/events", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events");
    await expect(page.getByRole("heading", { name: "Eventos" })).toBeVisible();
    await expect(row(page, "Maratón de Caracas 2025")).toContainText(["16-03-2025"]);
    await expect(row(page, "Triatlón de Margarita")).toHaveCount(0);
    expect(listCalls(seen)).toEqual(["/events/me?pageSize=100"]);
    const marathon = row(page, "Maratón de Caracas 2025");
    await expect(marathon.locator("td")).toHaveText([
      "Maratón de Caracas 2025",
      "Caracas",
      "16-03-2025",
      "16-03-2025",
      "262",
      "Publicado",
      "EditarEliminar",
    ]);
    await marathon.getByRole("button", { name: "Editar" }).click();
    await expect(page).toHaveURL("/admin/events/evt-maraton-caracas-2025");
  });

  test("the operator lists every photographer's events from /events/admin/list and edits under /events", async ({
    page,
  }) => {
    await signedInAs(page, OPERATOR);
    const seen = recordCalls(page);
    await page.goto("/events");
    await expect(row(page, "Triatlón de Margarita")).toBeVisible();
    await expect(row(page, "Maratón de Caracas 2025")).toBeVisible();
    expect(listCalls(seen)).toEqual(["/events/admin/list?pageSize=100"]);
    await page.getByRole("button", { name: "Nuevo Evento" }).click();
    await expect(page).toHaveURL("/events/new");
    await page.goBack();
    await row(page, "Triatlón de Margarita").getByRole("button", { name: "Editar" }).click();
    await expect(page).toHaveURL("/events/evt-triatlon-margarita");
    await expect(page.getByLabel("Título")).toHaveValue("Triatlón de Margarita");
  });
});

test.describe("filters", () => {
  test("search on Enter, untrimmed with blanks as +, status at once, clearing drops the filter, Actualizar repeats", async ({
    page,
  }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events");
    await expect(rows(page).first()).toBeVisible();
    const search = page.getByPlaceholder("Buscar eventos...");
    await search.fill("  ");
    await search.press("Enter");
    await search.fill("Caracas 2025");
    await page.getByRole("button", { name: "search" }).click();
    await expect(rows(page)).toHaveCount(1);
    await page.getByRole("combobox").click();
    await expect(page.locator(".ant-select-item-option")).toHaveText(["Procesando", "Listo", "Publicado", "Archivado"]);
    await page.locator(".ant-select-item-option").filter({ hasText: "Archivado" }).click();
    await expect(page.getByText("Ningún evento coincide con la búsqueda.")).toBeVisible();
    await search.locator("xpath=..").locator(".ant-input-clear-icon").click();
    await expect(row(page, "Carrera Nocturna 2024")).toBeVisible();
    await page.getByRole("button", { name: "Actualizar" }).click();
    await expect.poll(() => listCalls(seen).length).toBe(6);
    expect(listCalls(seen)).toEqual([
      "/events/me?pageSize=100",
      "/events/me?search=++&pageSize=100",
      "/events/me?search=Caracas+2025&pageSize=100",
      "/events/me?search=Caracas+2025&status=archived&pageSize=100",
      "/events/me?status=archived&pageSize=100",
      "/events/me?status=archived&pageSize=100",
    ]);
  });

  test("an older answer that arrives after a newer one is dropped", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const first = await holdApi(page, "GET", "/events/me");
    await page.goto("/admin/events");
    await first.arrival;
    const search = page.getByPlaceholder("Buscar eventos...");
    await search.fill("Trail");
    await search.press("Enter");
    await expect(rows(page)).toHaveText([/Trail Ávila 10K/]);
    first.release();
    await first.taken;
    await expect(rows(page)).toHaveText([/Trail Ávila 10K/]);
    await expect(page.locator(".ant-spin-spinning")).toHaveCount(0);
  });
});

test.describe("what a row shows", () => {
  test("dates, a missing photo count, an unknown status and 5 table pages for the first 100 events", async ({
    page,
  }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const events = [
      event("a", { photoCount: undefined, status: "purged", dateEnd: null }),
      event("b", { dateStart: "pronto", status: "processing" }),
      ...Array.from({ length: 98 }, (_, i) => event(`n${i}`)),
    ];
    await answerApi(page, "GET", "/events/me", { status: 200, json: { data: events } });
    await page.goto("/admin/events");
    await expect(rows(page)).toHaveCount(20);
    await expect(rows(page).nth(0).locator("td")).toHaveText([
      "Evento a",
      "Caracas",
      "01-05-2024",
      "",
      "0",
      "purged",
      "EditarEliminar",
    ]);
    await expect(rows(page).nth(0).locator(".ant-tag")).not.toHaveClass(/ant-tag-(blue|green)/);
    await expect(rows(page).nth(1).locator("td").nth(2)).toHaveText("pronto");
    await expect(rows(page).nth(1).locator(".ant-tag")).toHaveClass(/ant-tag-blue/);
    await expect(page.locator(".ant-pagination-item")).toHaveText(["1", "2", "3", "4", "5"]);
  });

  test("a failed load keeps the rows it had and says so for 3 seconds", async ({ page }) => {
    await page.clock.install();
    await signedInAs(page, PHOTOGRAPHER);
    await page.goto("/admin/events");
    await expect(row(page, "Trail Ávila 10K")).toBeVisible();
    const before = await rows(page).count();
    await answerApi(page, "GET", "/events/me", { status: 500, json: { error: "caído" } });
    await page.getByRole("button", { name: "Actualizar" }).click();
    await expect(toast(page, "Error al cargar eventos")).toBeVisible();
    await expect(rows(page)).toHaveCount(before);
    await expect(page.locator(".ant-spin-spinning")).toHaveCount(0);
    await page.clock.runFor(3_500);
    await expect(toast(page, "Error al cargar eventos")).toHaveCount(0);
  });
});

test.describe("what an empty list says", () => {
  const placeholder = (page: Page) => page.locator(".ant-table-placeholder");
  const NONE_YET = "Todavía no hay eventos. Crea el primero con «Nuevo Evento».";

  test("no events at all, then a search and a status that match none", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    // An account with no events: whatever it asks for, nothing comes back.
    await answerApi(page, "GET", "/events/me", { status: 200, json: { data: [] } });
    await page.goto("/admin/events");
    await expect(placeholder(page)).toHaveText(NONE_YET);
    const search = page.getByPlaceholder("Buscar eventos...");
    await search.fill("zzz");
    await search.press("Enter");
    await expect(placeholder(page)).toHaveText("Ningún evento coincide con la búsqueda.");
    await search.locator("xpath=..").locator(".ant-input-clear-icon").click();
    await expect(placeholder(page)).toHaveText(NONE_YET);
    await page.getByRole("combobox").click();
    await page.locator(".ant-select-item-option").filter({ hasText: "Archivado" }).click();
    await expect(placeholder(page)).toHaveText("Ningún evento coincide con la búsqueda.");
  });

  test("a failed first load says so and offers to ask again, never that there are no events", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await answerApi(page, "GET", "/events/me", { status: 503, json: { error: "caído" } }, { times: 1 });
    await page.goto("/admin/events");
    await expect(toast(page, "Error al cargar eventos")).toBeVisible();
    await expect(placeholder(page)).toContainText("No se pudieron cargar los eventos.");
    await expect(placeholder(page)).not.toContainText("Todavía no hay eventos");
    await placeholder(page).getByRole("button", { name: "Reintentar" }).click();
    await expect(row(page, "Maratón de Caracas 2025")).toBeVisible();
    expect(listCalls(seen)).toEqual(["/events/me?pageSize=100", "/events/me?pageSize=100"]);
  });
});

test.describe("deleting from the list", () => {
  test("a confirmed deletion removes the event and loads the list again", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events");
    await row(page, made.title).getByRole("button", { name: "Eliminar" }).click();
    await expect(page.locator(".ant-popconfirm")).toContainText("¿Eliminar este evento?");
    await pressInBubble(page.locator(".ant-popconfirm"), "Eliminar");
    await expect(toast(page, "Evento eliminado")).toBeVisible();
    await expect(row(page, made.title)).toHaveCount(0);
    expect(callsOf(seen, "DELETE", `/events/${made.id}`)).toHaveLength(1);
    expect(listCalls(seen)).toHaveLength(2);
  });

  test("storage that keeps its files: the 8-second text, the row stays, no reload", async ({ page }) => {
    await page.clock.install();
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events");
    await row(page, "Carrera Nocturna 2024").getByRole("button", { name: "Eliminar" }).click();
    await pressInBubble(page.locator(".ant-popconfirm"), "Eliminar");
    const text = "No se pudieron eliminar los archivos del almacenamiento. El evento sigue intacto: reinténtalo.";
    await expect(toast(page, text)).toBeVisible();
    await expect(row(page, "Carrera Nocturna 2024")).toBeVisible();
    await page.clock.runFor(7_500);
    await expect(toast(page, text)).toBeVisible();
    await page.clock.runFor(1_000);
    // Time runs again, so the toast's leaving animation can end on a busy machine too.
    await page.clock.resume();
    await expect(toast(page, text)).toHaveCount(0);
    expect(listCalls(seen)).toHaveLength(1);
  });

  for (const [name, answer, text] of [
    [
      "with the service's words",
      { status: 409, json: { error: "El evento tiene pedidos" } },
      "El evento tiene pedidos",
    ],
    ["without them", { status: 500, body: "oops" }, "Error al eliminar evento"],
  ] as const) {
    test(`another refusal ${name} shows "${text}"`, async ({ page }) => {
      await signedInAs(page, PHOTOGRAPHER);
      await answerApi(page, "DELETE", "/events/evt-trail-avila-10k", answer);
      await page.goto("/admin/events");
      await row(page, "Trail Ávila 10K").getByRole("button", { name: "Eliminar" }).click();
      await pressInBubble(page.locator(".ant-popconfirm"), "Eliminar");
      await expect(toast(page, text)).toBeVisible();
      await expect(row(page, "Trail Ávila 10K")).toBeVisible();
    });
  }
});
