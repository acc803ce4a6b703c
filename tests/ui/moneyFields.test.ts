import type { Locator, Page } from "@playwright/test";
import { PHOTOGRAPHER } from "./support/accounts";
import { expect, toast } from "./support/fixtures";
import { test, type OwnBackend } from "./support/ownBackend";
import { scaled } from "../waits";

// Each test drives a whole page against a fake back end; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(60_000) });

const card = (page: Page, title: string) => page.locator(".ant-card").filter({ hasText: title });
const priceOf = (scope: Locator | Page) => scope.getByLabel("Precio por foto");

/** Types as a person does, key by key, into an emptied field. */
async function typeInto(field: Locator, text: string) {
  await field.fill("");
  await field.pressSequentially(text);
}

interface SentRule {
  basePrice: number;
  tiers: Array<{ minQty: number; discountPct: number }>;
}

/** The rules the back end received on one path, once `count` of them have arrived. */
async function received(backend: OwnBackend, method: string, path: string, count: number): Promise<SentRule[]> {
  await expect.poll(async () => (await backend.calls(method, path)).length).toBe(count);
  return (await backend.calls(method, path)).map((call) => call.body as SentRule);
}

async function openDefaultPrice(page: Page, backend: OwnBackend) {
  await backend.signIn(page, PHOTOGRAPHER);
  await page.goto("/admin/events/settings");
  const editor = card(page, "Precio por defecto");
  await expect(priceOf(editor)).toHaveValue("9.50");
  return editor;
}

const DEFAULT_RULE = "/pricing/prc-fotografo-defecto";

test.describe("the price typed into «Precio por defecto»", () => {
  for (const [typed, price, shown] of [
    ["12,50", 12.5, "12.50"],
    ["12.50", 12.5, "12.50"],
    ["0,5", 0.5, "0.50"],
    [",5", 0.5, "0.50"],
    ["12,", 12, "12.00"],
  ] as const) {
    test(`"${typed}" is saved as ${price}`, async ({ page, backend }) => {
      const editor = await openDefaultPrice(page, backend);
      await typeInto(priceOf(editor), typed);
      await editor.getByRole("button", { name: "Guardar" }).click();
      await expect(toast(page, "Precio por defecto guardado")).toBeVisible();
      expect((await received(backend, "PATCH", DEFAULT_RULE, 1))[0].basePrice).toBe(price);
      await expect(priceOf(editor)).toHaveValue(shown);
    });
  }

  for (const typed of ["1.250,00", "1e3", "1e21", "1234567890123456789012", "abc", "-5"]) {
    test(`"${typed}" is refused by the field and nothing is saved from it`, async ({ page, backend }) => {
      const editor = await openDefaultPrice(page, backend);
      await typeInto(priceOf(editor), typed);
      await editor.getByRole("button", { name: "Guardar" }).click();
      await expect(priceOf(editor)).toHaveAttribute("aria-invalid", "true");
      await expect(priceOf(editor)).toHaveValue(typed);
      // Mended, the same button saves once: the refused press sent nothing before it.
      await typeInto(priceOf(editor), "7");
      await editor.getByRole("button", { name: "Guardar" }).click();
      await expect(toast(page, "Precio por defecto guardado")).toBeVisible();
      expect((await received(backend, "PATCH", DEFAULT_RULE, 1)).map((rule) => rule.basePrice)).toEqual([7]);
      await expect(priceOf(editor)).toHaveAttribute("aria-invalid", "false");
    });
  }
});

test.describe("every other money field reads a decimal comma and refuses what is not one number", () => {
  test("a volume discount", async ({ page, backend }) => {
    const editor = await openDefaultPrice(page, backend);
    const discount = editor.getByLabel("Descuento (%)");
    await typeInto(discount, "abc");
    await editor.getByRole("button", { name: "Guardar" }).click();
    await expect(discount).toHaveAttribute("aria-invalid", "true");
    await typeInto(discount, "12,5");
    await editor.getByRole("button", { name: "Guardar" }).click();
    await expect(toast(page, "Precio por defecto guardado")).toBeVisible();
    expect((await received(backend, "PATCH", DEFAULT_RULE, 1))[0].tiers).toEqual([{ minQty: 10, discountPct: 13 }]);
    await expect(discount).toHaveValue("13");
  });

  test("the event page's own price", async ({ page, backend }) => {
    await backend.signIn(page, PHOTOGRAPHER);
    await page.goto("/admin/events/evt-vuelta-ciclista-junior");
    const editor = card(page, "Precio del evento");
    await expect(priceOf(editor)).toHaveValue("9.50");
    await typeInto(priceOf(editor), "1.250,00");
    await editor.getByRole("button", { name: "Crear regla" }).click();
    await expect(priceOf(editor)).toHaveAttribute("aria-invalid", "true");
    await typeInto(priceOf(editor), "12,50");
    await editor.getByRole("button", { name: "Crear regla" }).click();
    await expect(toast(page, "Regla de precios creada")).toBeVisible();
    expect((await received(backend, "POST", "/pricing", 1))[0].basePrice).toBe(12.5);
    await expect(priceOf(editor)).toHaveValue("12.50");
  });

  test("the price fixed on the new-event page", async ({ page, backend }) => {
    await backend.signIn(page, PHOTOGRAPHER);
    await page.goto("/admin/events/new");
    await page.getByLabel("Título").fill("Carrera con coma");
    await page.getByLabel("Ubicación").fill("Mérida");
    for (const label of ["Fecha inicio", "Fecha fin"]) {
      await page.getByLabel(label).click();
      await page.getByLabel(label).fill("16-03-2019");
      await page.getByLabel(label).press("Tab");
    }
    await expect(priceOf(page)).toHaveValue("9.50");
    await typeInto(priceOf(page), "1e3");
    await page.getByRole("button", { name: "Fijar precio" }).click();
    await expect(priceOf(page)).toHaveAttribute("aria-invalid", "true");
    await expect(page.getByText(/^Precio fijado: /)).toHaveCount(0);
    await typeInto(priceOf(page), "12,50");
    await page.getByRole("button", { name: "Fijar precio" }).click();
    await expect(page.getByText(/^Precio fijado: /)).toHaveText(
      "Precio fijado: 12.50 $ por foto con 1 descuento(s) por volumen. Se guarda al crear el evento.",
    );
    await page.getByRole("button", { name: "Crear Evento" }).click();
    await expect(page).toHaveURL(/\/admin\/events\/[^/]+$/);
    expect((await received(backend, "POST", "/pricing", 1))[0].basePrice).toBe(12.5);
  });
});
