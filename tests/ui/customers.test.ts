import type { Page } from "@playwright/test";
import { OPERATOR, PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, toast, watchApi } from "./support/fixtures";
import { test } from "./support/ownBackend";
import { selectOption } from "./support/selectOption";
import { answerDelay, scaled } from "../waits";
import { pressInBubble } from "./support/bubble";

const LUCIA = "usr-lucia";
const PEDRO = "usr-sinplan";

const rows = (page: Page) => page.locator(".ant-table-tbody > tr.ant-table-row");
const row = (page: Page, name: string) =>
  page.locator("main .ant-table-tbody > tr.ant-table-row").filter({ hasText: name });
const drawer = (page: Page) => page.locator(".ant-drawer-body");
const drawerTitle = (page: Page) => page.locator(".ant-drawer-title");
const card = (page: Page, title: string) =>
  page.locator(".ant-card").filter({ has: page.locator(".ant-card-head-title", { hasText: title }) });
const retention = (page: Page) => card(page, "Retención de eventos archivados");
const assignButton = (page: Page) => card(page, "Asignar plan").getByRole("button");
const labels = (scope: ReturnType<Page["locator"]>) => scope.locator(".ant-descriptions-item-label");
const values = (scope: ReturnType<Page["locator"]>) => scope.locator(".ant-descriptions-item-content");
const bar = (page: Page) => card(page, "Cuota").locator(".ant-progress-track");

async function openAsOperator(
  page: Page,
  backend: { signIn: (page: Page, account: typeof OPERATOR) => Promise<void> },
) {
  await backend.signIn(page, OPERATOR);
  await page.goto("/admin/users");
  await expect(row(page, "Lucía Márquez")).toBeVisible();
}

// Under a busy machine a page with its drawers and bubbles needs more than the default.
test.describe.configure({ timeout: scaled(60_000) });

test.describe("both roles", () => {
  test("a photographer sees the buyers and an account's contact card, and nothing of the operator's", async ({
    page,
    backend,
  }) => {
    await backend.signIn(page, PHOTOGRAPHER);
    const api = watchApi(page);
    await page.goto("/admin/users");
    await expect(rows(page)).toHaveCount(3);
    await expect(row(page, "María Gil")).toContainText("Inactivo");
    await expect(row(page, "Ana Pérez")).toContainText("Sin plan");
    await row(page, "Ana Pérez").click();
    await expect(drawerTitle(page)).toHaveText("Ana Pérez");
    await expect(labels(card(page, "Cuenta"))).toHaveText(["Email", "WhatsApp", "Estado", "Registro"]);
    await expect(values(card(page, "Cuenta"))).toHaveText([
      "comprador@brisalen.test",
      "+584142223344",
      "Activo",
      /^\d{4}-\d{2}-\d{2}$/,
    ]);
    await expect(drawer(page).locator(".ant-card-head-title")).toHaveText(["Cuenta"]);
    await expect(retention(page)).toHaveCount(0);
    expect(api.filter((call) => !["GET /auth/me", "GET /plans/quota/me"].includes(call)).sort()).toEqual([
      "GET /plans",
      "GET /users",
    ]);
  });

  test("a list that cannot be reloaded keeps its rows", async ({ page, backend }) => {
    await openAsOperator(page, backend);
    await answerApi(page, "GET", "/users", { status: 500, body: "down" });
    await page.getByRole("button", { name: "Actualizar" }).click();
    await expect(toast(page, "Error al cargar clientes")).toBeVisible();
    await expect(row(page, "Lucía Márquez")).toBeVisible();
  });

  test("an empty list says so", async ({ page, backend }) => {
    await backend.signIn(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/users", { status: 200, json: [] });
    await page.goto("/admin/users");
    await expect(page.locator(".ant-table-placeholder")).toHaveText("Todavía no hay clientes.");
  });
});

test.describe("the operator's account", () => {
  test("shows subscription, quota over the plan and the overage ledger", async ({ page, backend }) => {
    await openAsOperator(page, backend);
    // A name-less account goes by its e-mail.
    await expect(row(page, "sin.nombre@example.com").locator("strong")).toHaveText("sin.nombre@example.com");
    await row(page, "Diego Rivas").locator(".ant-tag-blue").hover();
    await expect(page.locator(".ant-tooltip")).toHaveText(/^Vence \d{4}-\d{2}-\d{2}$/);

    await row(page, "Lucía Márquez").getByRole("button", { name: "Gestionar" }).click();
    await expect(drawerTitle(page)).toHaveText("Lucía Márquez");
    await expect(values(card(page, "Cuenta")).nth(1)).toHaveText("—");
    await expect(labels(card(page, "Suscripción"))).toHaveText([
      "Plan",
      "Fotos incluidas",
      "Inicio",
      "Vence",
      "Bloque de sobreprecio",
    ]);
    await expect(values(card(page, "Suscripción"))).toHaveText([
      "Inicial (starter)",
      "5000", // Spanish groups only from five digits on
      /^\d{4}-\d{2}-\d{2}$/,
      /^\d{4}-\d{2}-\d{2}$/,
      "1000 fotos · 5.00 $/mes",
    ]);
    const quota = card(page, "Cuota");
    await expect(quota).toContainText("5320 de 5000 fotos");
    await expect(quota.locator(".ant-progress")).toHaveClass(/ant-progress-status-exception/);
    await expect(bar(page)).toHaveAttribute("style", /width: 100%/);
    await expect(quota.locator(".ant-progress-indicator")).toHaveCount(0);
    await expect(quota).toContainText("320 fotos sobre el plan · 1 bloque(s) ≈ 5.00 $/mes");
    await expect(quota).toContainText("Este mes: 0 / 3000");
    const ledger = card(page, "Ledger de sobreprecio").locator(".ant-table-tbody > tr");
    await expect(ledger).toHaveCount(2);
    await expect(ledger.nth(0).locator("td")).toHaveText([
      "1",
      "1000 fotos",
      "5.00 $",
      "Liberado",
      /\d{4}-\d{2}-\d{2}/,
    ]);
    await expect(ledger.nth(1).locator("td")).toHaveText(["2", "1000 fotos", "5.00 $", "Activo", /\d{4}-\d{2}-\d{2}/]);
    await expect(ledger.nth(1).locator(".ant-tag")).toHaveClass(/ant-tag-orange/);
    await expect(assignButton(page)).toHaveText("Renovar");
    await expect(card(page, "Asignar plan").locator(".ant-select")).toContainText("Inicial — 5000 fotos");

    // Digit grouping where the figures are large enough, and a quota within its plan.
    await page.keyboard.press("Escape");
    await row(page, "Diego Rivas").click();
    await expect(values(card(page, "Suscripción")).nth(1)).toHaveText("20.000");
    await expect(card(page, "Cuota")).toContainText("325 de 20.000 fotos");
    await expect(card(page, "Cuota").locator(".ant-progress")).toHaveClass(/ant-progress-status-active/);
    await expect(bar(page)).toHaveAttribute("style", /width: 2%/);
    await expect(card(page, "Cuota")).not.toContainText("sobre el plan");
    await expect(card(page, "Cuota")).toContainText(/Este mes: \d+$/);
    await expect(card(page, "Ledger de sobreprecio")).toContainText("Sin bloques de sobreprecio");
    await card(page, "Asignar plan").locator(".ant-select").click();
    await expect(page.locator(".ant-select-dropdown:visible .ant-select-item-option")).toHaveText([
      "Inicial — 5000 fotos",
      "Profesional — 20.000 fotos",
      "Estudio — 100.000 fotos",
    ]);
  });

  test("assigns a plan to an account without one, then renews it from its expiry", async ({ page, backend }) => {
    await openAsOperator(page, backend);
    await expect(row(page, "Pedro Gómez")).toContainText("Sin plan");
    await row(page, "Pedro Gómez").click();
    await expect(card(page, "Suscripción")).toContainText("Sin suscripción activa");
    await expect(card(page, "Cuota")).toContainText("0 de — fotos");
    await expect(bar(page)).toHaveAttribute("style", /width: 0%/);
    await expect(assignButton(page)).toHaveText("Asignar");
    await expect(assignButton(page)).toBeDisabled();

    await selectOption(page, card(page, "Asignar plan").locator(".ant-select"), "Inicial");
    await assignButton(page).click();
    await expect(toast(page, "Plan Inicial asignado a Pedro Gómez")).toBeVisible();
    await expect(values(card(page, "Suscripción")).first()).toHaveText("Inicial (starter)");
    await expect(card(page, "Cuota")).toContainText("0 de 5000 fotos");
    await expect(assignButton(page)).toHaveText("Renovar");
    await expect(card(page, "Asignar plan").locator(".ant-select")).toContainText("Inicial — 5000 fotos");
    await expect(row(page, "Pedro Gómez").locator(".ant-tag-blue")).toHaveText("Inicial");

    const expiry = () => values(card(page, "Suscripción")).nth(3).innerText();
    const before = await expiry();
    await assignButton(page).click();
    await expect(toast(page, "Plan Inicial asignado a Pedro Gómez")).toHaveCount(2);
    await expect.poll(expiry).not.toBe(before);
    expect((Date.parse(await expiry()) - Date.parse(before)) / 86_400_000).toBe(30);
    const sent = await backend.calls("PATCH", `/users/${PEDRO}/subscription`);
    expect(sent.map((call) => call.body)).toEqual([{ planCode: "starter" }, { planCode: "starter" }]);
  });

  test("offers the plan chooser for photographer accounts only", async ({ page, backend }) => {
    await openAsOperator(page, backend);
    for (const buyer of ["Ana Pérez", "Carlos Méndez"]) {
      await row(page, buyer).click();
      await expect(drawerTitle(page)).toHaveText(buyer);
      await expect(drawer(page).locator(".ant-card-head-title")).toHaveText([
        "Cuenta",
        "Suscripción",
        "Cuota",
        "Ledger de sobreprecio",
      ]);
      await page.keyboard.press("Escape");
      await expect(page.locator(".ant-drawer-open")).toHaveCount(0);
    }
    await row(page, "Pedro Gómez").click();
    await expect(drawer(page).locator(".ant-card-head-title")).toHaveText([
      "Cuenta",
      "Suscripción",
      "Cuota",
      "Ledger de sobreprecio",
      "Asignar plan",
    ]);
  });

  test("names a plan it has not loaded by its code", async ({ page, backend }) => {
    await answerApi(page, "GET", "/plans", {
      status: 200,
      json: [{ code: "starter", name: "Inicial", maxPhotos: 5000 }],
    });
    await openAsOperator(page, backend);
    await row(page, "Diego Rivas").click();
    await expect(card(page, "Asignar plan").locator(".ant-select")).toContainText("pro");
    await assignButton(page).click();
    await expect(toast(page, "Plan pro asignado a Diego Rivas")).toBeVisible();
  });

  test("a failed plan list leaves the chooser empty, without a message", async ({ page, backend }) => {
    await answerApi(page, "GET", "/plans", { status: 500, json: { error: "x" } });
    await openAsOperator(page, backend);
    await row(page, "Pedro Gómez").click();
    await card(page, "Asignar plan").locator(".ant-select").click();
    await expect(page.locator(".ant-select-dropdown:visible .ant-select-item-option")).toHaveCount(0);
    await expect(page.locator(".ant-message-notice")).toHaveCount(0);
  });

  test.describe("an assignment the back end refuses", () => {
    for (const [answer, shown] of [
      [{ status: 409, json: { error: "El plan no está disponible" } }, "El plan no está disponible"],
      [{ status: 500, body: "<html>down</html>" }, "Error al asignar el plan"],
    ] as const) {
      test(`shows "${shown}" and leaves the drawer as it was`, async ({ page, backend }) => {
        await answerApi(page, "PATCH", `/users/${LUCIA}/subscription`, answer);
        await openAsOperator(page, backend);
        await row(page, "Lucía Márquez").click();
        await selectOption(page, card(page, "Asignar plan").locator(".ant-select"), "Estudio");
        await assignButton(page).click();
        await expect(toast(page, shown)).toBeVisible();
        await expect(card(page, "Suscripción")).toContainText("Inicial (starter)");
        await expect(card(page, "Asignar plan").locator(".ant-select")).toContainText("Estudio — 100.000 fotos");
        await expect(assignButton(page)).not.toHaveClass(/ant-btn-loading/);
      });
    }
  });

  test("one failed detail request shows none of the three", async ({ page, backend }) => {
    await answerApi(page, "GET", `/users/${LUCIA}/quota`, { status: 500, json: { error: "x" } });
    await openAsOperator(page, backend);
    await row(page, "Lucía Márquez").click();
    await expect(toast(page, "Error al cargar el detalle")).toBeVisible();
    await expect(card(page, "Suscripción")).toContainText("Sin suscripción activa");
    await expect(card(page, "Cuota")).toContainText("Sin datos");
    await expect(card(page, "Ledger de sobreprecio")).toContainText("Sin bloques de sobreprecio");
    await expect(assignButton(page)).toHaveText("Asignar");
  });

  test("drops the answers for an account that is no longer the open one", async ({ page, backend }) => {
    await openAsOperator(page, backend);
    for (const part of ["subscription", "quota", "overages"]) {
      await backend.control("/delay", { method: "GET", path: `/users/${LUCIA}/${part}`, ms: answerDelay(5_000) });
    }
    await row(page, "Lucía Márquez").click();
    await expect(drawer(page).locator(".ant-skeleton")).toBeVisible();
    await page.keyboard.press("Escape");
    await row(page, "Pedro Gómez").click();
    await expect(card(page, "Suscripción")).toContainText("Sin suscripción activa");
    const luciaAnswered = async () =>
      (await backend.calls("GET", `/users/${LUCIA}/overages`)).map((call) => call.status);
    expect(await luciaAnswered()).toEqual([null]);
    await expect.poll(luciaAnswered, { timeout: scaled(10_000) }).toEqual([200]);
    await page.waitForTimeout(scaled(300));
    await expect(drawerTitle(page)).toHaveText("Pedro Gómez");
    await expect(card(page, "Suscripción")).toContainText("Sin suscripción activa");
    await expect(card(page, "Cuota")).toContainText("0 de — fotos");
    await expect(card(page, "Ledger de sobreprecio")).toContainText("Sin bloques de sobreprecio");
  });

  test("after an assignment, leaves another account that was opened meanwhile on screen", async ({ page, backend }) => {
    await openAsOperator(page, backend);
    await backend.control("/delay", { method: "PATCH", path: `/users/${PEDRO}/subscription`, ms: answerDelay(5_000) });
    await row(page, "Pedro Gómez").click();
    await selectOption(page, card(page, "Asignar plan").locator(".ant-select"), "Inicial");
    await assignButton(page).click();
    await page.locator(".ant-drawer-close").click();
    await row(page, "Invitado Especial").click();
    await expect(drawerTitle(page)).toHaveText("Invitado Especial");
    expect((await backend.calls("PATCH", `/users/${PEDRO}/subscription`)).map((call) => call.status)).toEqual([null]);
    await expect(toast(page, "Plan Inicial asignado a Pedro Gómez")).toBeVisible({ timeout: scaled(10_000) });
    // The list is reloaded; the drawer keeps the account opened last, with its own plan in the chooser.
    await expect(row(page, "Pedro Gómez").locator(".ant-tag-blue")).toHaveText("Inicial");
    await expect(drawerTitle(page)).toHaveText("Invitado Especial");
    await expect(card(page, "Asignar plan").locator(".ant-select")).toContainText("Estudio — 100.000 fotos");
    expect(await backend.calls("GET", `/users/${PEDRO}/quota`)).toHaveLength(1);
  });
});

test.describe("retention clean-up", () => {
  const windowSelect = (page: Page) => retention(page).locator(".ant-select");
  const runButton = (page: Page) => retention(page).getByRole("button", { name: "Ejecutar limpieza" });
  const previewRows = (page: Page) => retention(page).locator(".ant-table-tbody > tr.ant-table-row");

  test("previews a window, drops the preview when the window changes, and purges only what the confirmed preview showed", async ({
    page,
    backend,
  }) => {
    await openAsOperator(page, backend);
    await expect(windowSelect(page)).toContainText("90 días");
    await expect(runButton(page)).toHaveCount(0);

    await selectOption(page, windowSelect(page), "1 año");
    await retention(page).getByRole("button", { name: "Previsualizar" }).click();
    await expect(retention(page).locator(".ant-alert-warning")).toHaveText("1 evento(s) · 40 foto(s) a purgar");
    await expect(previewRows(page).locator("td")).toHaveText([
      "Media Maratón de Maracaibo 2023",
      "MEDIA-MARATON-DE-MARACAIBO-2023",
      /\d{4}-\d{2}-\d{2}/,
      "40",
    ]);
    await expect(runButton(page)).toBeVisible();

    // A preview of one window never stands for another.
    await selectOption(page, windowSelect(page), "180 días");
    await expect(previewRows(page)).toHaveCount(0);
    await expect(retention(page).locator(".ant-alert")).toHaveCount(0);
    await expect(runButton(page)).toHaveCount(0);

    await retention(page).getByRole("button", { name: "Previsualizar" }).click();
    await expect(retention(page).locator(".ant-alert-warning")).toHaveText("2 evento(s) · 55 foto(s) a purgar");
    await runButton(page).click();
    const bubble = page.locator(".ant-popover:visible");
    await expect(bubble.locator(".ant-popconfirm-title")).toHaveText("¿Purgar 2 evento(s)?");
    await expect(bubble.locator(".ant-popconfirm-description")).toHaveText(
      "Se eliminarán las fotos de Bunny y se liberará la cuota. Los eventos quedan como registro. Esta acción no se puede deshacer.",
    );
    await pressInBubble(bubble, "Purgar");
    await expect(toast(page, "Retención completada: 1 evento(s), 40 foto(s) eliminadas")).toBeVisible();
    const skipped = toast(page, "1 evento(s) no se pudieron purgar y se reintentarán en la próxima ejecución");
    await expect(skipped.locator(".ant-message-warning")).toBeVisible();
    await expect(previewRows(page)).toHaveCount(0);
    await expect(runButton(page)).toHaveCount(0);

    const runs = (await backend.calls("POST", "/events/retention/cleanup")).map((call) => call.body);
    expect(runs).toEqual([
      { retentionDays: 365, dryRun: true },
      { retentionDays: 180, dryRun: true },
      { retentionDays: 180, dryRun: false },
    ]);
    // Only the skipped event is left for the next run.
    await retention(page).getByRole("button", { name: "Previsualizar" }).click();
    await expect(previewRows(page)).toHaveCount(1);
    await expect(previewRows(page)).toContainText("Carrera Nocturna 2024");

    // The warning outlives the default three seconds of the other toasts: it is still there once they have gone.
    await expect(toast(page, "Retención completada")).toHaveCount(0);
    await expect(skipped).toBeVisible();
  });

  test("drops a dry run's answer when the window changed while it ran", async ({ page, backend }) => {
    await openAsOperator(page, backend);
    await backend.control("/delay", { method: "POST", path: "/events/retention/cleanup", ms: answerDelay(1500) });
    await retention(page).getByRole("button", { name: "Previsualizar" }).click();
    await expect(retention(page).getByRole("button", { name: "Previsualizar" })).toHaveClass(/ant-btn-loading/);
    await selectOption(page, windowSelect(page), "1 año");
    await expect
      .poll(async () => (await backend.calls("POST", "/events/retention/cleanup")).map((call) => call.status))
      .toEqual([200]);
    await page.waitForTimeout(scaled(300));
    await expect(retention(page).locator(".ant-alert")).toHaveCount(0);
    await expect(runButton(page)).toHaveCount(0);
    await expect(retention(page).getByRole("button", { name: "Previsualizar" })).not.toHaveClass(/ant-btn-loading/);
  });

  test("a dry run that finds nothing says so and offers no run", async ({ page, backend }) => {
    await answerApi(page, "POST", "/events/retention/cleanup", { status: 200, json: { events: [] } });
    await openAsOperator(page, backend);
    await retention(page).getByRole("button", { name: "Previsualizar" }).click();
    await expect(toast(page, "No hay eventos archivados pendientes de retención")).toBeVisible();
    await expect(retention(page).locator(".ant-alert-success")).toHaveText("No hay eventos pendientes de retención");
    await expect(runButton(page)).toHaveCount(0);
  });

  test("groups the digits of a large preview, in the summary and in each event's count", async ({ page, backend }) => {
    const archived = (id: string, photos: number) => ({
      id,
      title: id,
      bunnyFolder: id.toUpperCase(),
      lastActivity: "2023-01-31T23:00:00Z",
      photos,
    });
    await answerApi(page, "POST", "/events/retention/cleanup", {
      status: 200,
      json: { events: [archived("grande", 12000), archived("chico", 500)] },
    });
    await openAsOperator(page, backend);
    await retention(page).getByRole("button", { name: "Previsualizar" }).click();
    await expect(retention(page).locator(".ant-alert-warning")).toHaveText("2 evento(s) · 12.500 foto(s) a purgar");
    await expect(previewRows(page).locator("td:last-child")).toHaveText(["12.000", "500"]);
    await expect(previewRows(page).first().locator("td").nth(2)).toHaveText("2023-01-31");
  });

  test("a failed dry run leaves no preview; a failed run keeps it", async ({ page, backend }) => {
    await openAsOperator(page, backend);
    await backend.control("/fail", {
      method: "POST",
      path: "/events/retention/cleanup",
      status: 503,
      body: { error: "Bunny no responde" },
    });
    await retention(page).getByRole("button", { name: "Previsualizar" }).click();
    await expect(toast(page, "Bunny no responde")).toBeVisible();
    await expect(retention(page).locator(".ant-alert")).toHaveCount(0);

    await retention(page).getByRole("button", { name: "Previsualizar" }).click();
    await expect(previewRows(page)).toHaveCount(2);
    await backend.control("/fail", { method: "POST", path: "/events/retention/cleanup", status: 500, text: "" });
    await runButton(page).click();
    await pressInBubble(page.locator(".ant-popover:visible"), "Purgar");
    await expect(toast(page, "Error al ejecutar la retención")).toBeVisible();
    await expect(previewRows(page)).toHaveCount(2);
    await expect(runButton(page)).not.toHaveClass(/ant-btn-loading/);
  });
});
