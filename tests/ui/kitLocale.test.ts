import type { Page } from "@playwright/test";
import { scaled } from "../waits";
import { PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, test } from "./support/fixtures";
import { signedInAs } from "./support/workspace";

// The widget kit runs in Spanish: its date panels, its own default texts and the names of its icons.
test.describe.configure({ timeout: scaled(60_000) });

const panel = (page: Page) => page.locator(".ant-picker-dropdown:visible");

test.describe("the kit in Spanish", () => {
  test("a date field: Spanish placeholder, months and weekdays, weeks from Monday, «Hoy»", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await page.goto("/admin/events/new");
    const start = page.getByLabel("Fecha inicio");
    await expect(start).toHaveAttribute("placeholder", "Seleccionar fecha");
    await start.click();
    await start.fill("10-12-2026");
    await expect(panel(page).locator(".ant-picker-header-view")).toHaveText(/^dic\.? ?2026$/i);
    await expect(panel(page).locator(".ant-picker-content thead th")).toHaveText([
      "Lun",
      "Mar",
      "Mié",
      "Jue",
      "Vie",
      "Sáb",
      "Dom",
    ]);
    // 1 December 2026 is a Tuesday: the first week begins with Monday 30 November (a day's title is the kit's own
    // form; the field shows what a person picks as DD-MM-YYYY, below).
    await expect(panel(page).locator(".ant-picker-content tbody tr").first().locator("td").first()).toHaveAttribute(
      "title",
      "2026-11-30",
    );
    await expect(panel(page).locator(".ant-picker-footer")).toHaveText("Hoy");
    await start.press("Enter");
    await expect(start).toHaveValue("10-12-2026");
  });

  test("the kit's own texts: pagination, the password's eye, a dialog's close and a copy button", async ({ page }) => {
    await page.goto("/login");
    await expect(page.getByRole("button", { name: "Mostrar" })).toBeVisible();

    await signedInAs(page, PHOTOGRAPHER);
    const events = Array.from({ length: 45 }, (_, i) => ({
      id: `e${i}`,
      title: `Evento ${i}`,
      location: "Caracas",
      status: "ready",
    }));
    await answerApi(page, "GET", "/events/me", { status: 200, json: { data: events } });
    await page.goto("/admin/events");
    await expect(page.locator(".ant-pagination").getByRole("button", { name: "Página siguiente" })).toBeVisible();
    await expect(page.locator(".ant-pagination").getByRole("button", { name: "Página anterior" })).toBeVisible();

    await page.goto("/admin/orders");
    await page.locator("main .ant-table-row").first().getByRole("button", { name: "Ver" }).click();
    const drawer = page.getByRole("dialog", { name: "Detalle del pedido" });
    await expect(drawer.getByRole("button", { name: "Cerrar" })).toBeVisible();
    await expect(drawer.getByRole("button", { name: "Copiar" })).toBeVisible();
  });
});
