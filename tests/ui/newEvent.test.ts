import type { Page } from "@playwright/test";
import { NO_PLAN, PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, test, toast } from "./support/fixtures";
import { PNG, callsOf, holdApi, recordCalls, signedInAs } from "./support/workspace";
import { scaled } from "../waits";

// Each test drives a whole page against the shared fake back end; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(60_000) });

const cover = { name: "portada #1.png", mimeType: "image/png", buffer: PNG };

// Older than every seeded event, so the events list's first page keeps showing the seeded ones.
async function fillEvent(page: Page, title: string, start = "16-03-2019", end = "17-03-2019") {
  await page.getByLabel("Título").fill(title);
  await page.getByLabel("Ubicación").fill("San Sebastián");
  for (const [label, date] of [
    ["Fecha inicio", start],
    ["Fecha fin", end],
  ]) {
    await page.getByLabel(label).click();
    await page.getByLabel(label).fill(date);
    await page.getByLabel(label).press("Tab");
  }
}

const unique = (stem: string) => `${stem} ${Date.now()}`;
const priceField = (page: Page) => page.getByLabel("Precio por foto");
const createButton = (page: Page) => page.getByRole("button", { name: "Crear Evento" });

test.describe("creating an event", () => {
  test("creates the event, then its fixed price, then its cover, and opens it", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events/new");
    const title = unique(" Maratón San Sebastián");
    await fillEvent(page, title, "16-03-2019", "14-03-2019");
    await page.getByRole("switch", { name: "Precio a acordar" }).click();
    await expect(priceField(page)).toHaveValue("9.50");
    await priceField(page).fill("15");
    await page.getByRole("button", { name: "Añadir descuento" }).click();
    // The added tier starts at 10 %, below the 15 % before it: the discounts must grow.
    await page.getByLabel("Descuento (%)").nth(1).fill("20");
    await page.getByRole("button", { name: "Fijar precio" }).click();
    await expect(toast(page, "Precio fijado. Se guardará al crear el evento.")).toBeVisible();
    await expect(page.getByText(/^Precio fijado: /)).toHaveText(
      "Precio fijado: 15.00 $ por foto con 2 descuento(s) por volumen. Se guarda al crear el evento.",
    );
    await page.locator("input[type=file]").setInputFiles(cover);
    await expect(page.getByAltText("Portada del evento")).toHaveAttribute("src", /^data:image\/png;base64,/);
    await createButton(page).click();
    await expect(toast(page, "Evento creado")).toBeVisible();
    await expect(page).toHaveURL(/\/admin\/events\/[^/]+$/);
    const id = page.url().split("/").pop()!;

    const writes = seen.filter((c) => c.method !== "GET").map((c) => `${c.method} ${c.path}`);
    expect(writes).toEqual(["POST /events", "POST /pricing", `POST /events/${id}/cover-image`]);
    expect(callsOf(seen, "POST", "/events")[0].body).toEqual({
      title,
      location: "San Sebastián",
      dateStart: "2019-03-16",
      dateEnd: "2019-03-14",
      bunnyFolder: expect.stringMatching(/^MARATON-SAN-SEBASTIAN-\d+$/),
      priceMode: "on_request",
    });
    expect(callsOf(seen, "POST", "/pricing")[0].body).toEqual({
      eventId: id,
      basePrice: 15,
      tiers: [
        { minQty: 10, discountPct: 15 },
        { minQty: 15, discountPct: 20 },
      ],
      isActive: true,
    });
    await expect(page.getByAltText("Portada del evento")).toHaveAttribute("src", /\/media\//);
  });

  test("required fields show their messages and nothing is sent", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events/new");
    await createButton(page).click();
    for (const text of [
      "Ingresa el título",
      "Ingresa la ubicación",
      "Selecciona la fecha de inicio",
      "Selecciona la fecha de fin",
    ]) {
      await expect(page.getByText(text)).toBeVisible();
    }
    expect(callsOf(seen, "POST", "/events")).toEqual([]);
  });

  for (const title of ["¡¡¡!!!", "Москва"]) {
    test(`a title that gives no storage folder (${title}) is refused before any request`, async ({ page }) => {
      await signedInAs(page, PHOTOGRAPHER);
      const seen = recordCalls(page);
      await page.goto("/admin/events/new");
      await fillEvent(page, title);
      await createButton(page).click();
      await expect(
        toast(page, `El título «${title}» no produce una carpeta válida: usa letras o números.`),
      ).toBeVisible();
      expect(seen.filter((c) => c.method !== "GET")).toEqual([]);
      await expect(page).toHaveURL("/admin/events/new");
    });
  }

  test("Enter pressed while a creation runs sends nothing more", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    const creation = await holdApi(page, "POST", "/events");
    await page.goto("/admin/events/new");
    await fillEvent(page, unique("Carrera de Enter"));
    await page.getByLabel("Título").press("Enter");
    await creation.arrival;
    await expect(createButton(page)).toHaveClass(/ant-btn-loading/);
    await page.getByLabel("Título").press("Enter");
    await page.getByLabel("Ubicación").press("Enter");
    await page.waitForTimeout(scaled(500));
    creation.release();
    await expect(toast(page, "Evento creado")).toBeVisible();
    expect(callsOf(seen, "POST", "/events")).toHaveLength(1);
  });

  test("after the creation answers, Enter before the event page is drawn creates nothing more", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    const creation = await holdApi(page, "POST", "/events");
    await page.goto("/admin/events/new");
    await fillEvent(page, unique("Un solo evento"));
    await page.getByLabel("Título").press("Enter");
    await creation.arrival;
    // A busy machine: the form stays on screen while the event page is being drawn, and keys still reach it.
    const devtools = await page.context().newCDPSession(page);
    await devtools.send("Emulation.setCPUThrottlingRate", { rate: 20 });
    creation.release();
    await page.waitForURL(/\/admin\/events\/(?!new$)[^/]+$/);
    for (let i = 0; i < 6; i++) await page.keyboard.press("Enter");
    await devtools.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await expect(page.getByRole("heading", { name: "Editar Evento" })).toBeVisible();
    expect(callsOf(seen, "POST", "/events")).toHaveLength(1);
  });

  test("leaving while the creation runs: the window stays where the user went", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const creation = await holdApi(page, "POST", "/events");
    await page.goto("/admin/events/new");
    await fillEvent(page, unique("Abandonado"));
    await createButton(page).click();
    await creation.arrival;
    await page.locator(".ant-menu").getByText("Ajustes", { exact: true }).click();
    await expect(page).toHaveURL("/admin/events/settings");
    creation.release();
    await expect(toast(page, "Evento creado")).toBeVisible();
    await page.waitForTimeout(scaled(500));
    await expect(page).toHaveURL("/admin/events/settings");
    await expect(page.getByRole("heading", { name: "Ajustes" })).toBeVisible();
  });

  test("without a fixed price no rule is sent, even after editing the editor", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events/new");
    await fillEvent(page, unique("Sin precio propio"));
    await priceField(page).fill("30");
    await createButton(page).click();
    await expect(page).toHaveURL(/\/admin\/events\/[^/]+$/);
    expect(callsOf(seen, "POST", "/pricing")).toEqual([]);
    expect(callsOf(seen, "POST", /cover-image$/)).toEqual([]);
  });
});

test.describe("failures of a creation", () => {
  test("a photographer without quota sees the service's words for 6 seconds; the form stays", async ({ page }) => {
    await page.clock.install();
    await signedInAs(page, NO_PLAN);
    await page.goto("/admin/events/new");
    await fillEvent(page, "Evento sin plan");
    await createButton(page).click();
    const text = "Necesitas una suscripción activa para crear eventos.";
    await expect(toast(page, text)).toBeVisible();
    await expect(page.getByLabel("Título")).toHaveValue("Evento sin plan");
    await page.clock.runFor(5_500);
    await expect(toast(page, text)).toBeVisible();
    await page.clock.runFor(1_000);
    await expect(toast(page, text)).toHaveCount(0);
  });

  test("any other refusal shows the page's own text, not the service's", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "POST", "/events", { status: 400, json: { error: "La carpeta del evento no es válida" } });
    await page.goto("/admin/events/new");
    await fillEvent(page, "Rechazado");
    await createButton(page).click();
    await expect(toast(page, "Error al crear evento")).toBeVisible();
    await expect(toast(page, "La carpeta del evento no es válida")).toHaveCount(0);
    await expect(page).toHaveURL("/admin/events/new");
  });

  test("a failed price and a failed cover are warnings; the new event still opens", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "POST", "/pricing", {
      status: 409,
      json: { error: "El evento ya tiene una regla de precios" },
    });
    await page.route(/\/api\/events\/[^/]+\/cover-image$/, (route) =>
      route.request().method() === "POST" ? route.abort() : route.fallback(),
    );
    await page.goto("/admin/events/new");
    await fillEvent(page, unique("Con avisos"));
    await page.getByRole("button", { name: "Fijar precio" }).click();
    await page.locator("input[type=file]").setInputFiles(cover);
    await createButton(page).click();
    await expect(toast(page, "El evento ya tiene una regla de precios").locator(".ant-message-warning")).toBeVisible();
    await expect(toast(page, "No se pudo subir la portada").locator(".ant-message-warning")).toBeVisible();
    await expect(toast(page, "Evento creado")).toBeVisible();
    await expect(page).toHaveURL(/\/admin\/events\/[^/]+$/);
  });
});

test.describe("price block and cover choice", () => {
  test("the price that applies now fills the editor; an empty tier list has no «con» part", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/pricing/default", {
      status: 200,
      json: { effective: { basePrice: 12.5, tiers: [] }, own: null },
    });
    await page.goto("/admin/events/new");
    await expect(
      page.getByText(
        "Rellena con el precio que aplica ahora: 12.50 $ por foto. Si no guardas nada, el evento usa tu precio por defecto.",
      ),
    ).toBeVisible();
    await expect(priceField(page)).toHaveValue("12.50");
    await expect(page.getByText("Sin descuentos por volumen")).toBeVisible();
    await page.getByRole("button", { name: "Fijar precio" }).click();
    await expect(page.getByText(/^Precio fijado: /)).toHaveText(
      "Precio fijado: 12.50 $ por foto. Se guarda al crear el evento.",
    );
  });

  test("without the default price the editor starts at 10 and the text points at Ajustes", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/pricing/default", { status: 500, json: { error: "caído" } });
    await page.goto("/admin/events/new");
    await expect(page.getByText("Si no guardas nada, el evento usará tu precio por defecto de Ajustes.")).toBeVisible();
    await expect(priceField(page)).toHaveValue("10.00");
    await expect(page.locator(".ant-message-notice")).toHaveCount(0);
  });

  test("Enter on the price block's buttons acts as a click; Enter in its fields does not create the event", async ({
    page,
  }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events/new");
    await fillEvent(page, unique("Teclado"));
    await priceField(page).fill("15,5");
    await priceField(page).press("Enter");
    await expect(priceField(page)).toHaveValue("15.50");
    await page.getByRole("button", { name: "Añadir descuento" }).press("Enter");
    await expect(page.getByLabel("Desde (fotos)")).toHaveCount(2);
    await page.getByLabel("Descuento (%)").nth(1).fill("20");
    await page.getByLabel("Descuento (%)").nth(1).press("Enter");
    await page.getByRole("switch", { name: "Activa" }).press("Enter");
    await expect(page.getByRole("switch", { name: "Activa" })).toHaveAttribute("aria-checked", "false");
    await page.getByRole("button", { name: "Fijar precio" }).press("Enter");
    await expect(toast(page, "Precio fijado. Se guardará al crear el evento.")).toBeVisible();
    await expect(page.getByText(/^Precio fijado: /)).toHaveText(
      "Precio fijado: 15.50 $ por foto con 2 descuento(s) por volumen. Se guarda al crear el evento.",
    );
    await page.waitForTimeout(scaled(500));
    expect(callsOf(seen, "POST", "/events")).toEqual([]);
    await expect(page).toHaveURL("/admin/events/new");
  });

  test("discounts that do not grow with the number of photos are refused before anything is fixed or sent", async ({
    page,
  }) => {
    await signedInAs(page, PHOTOGRAPHER);
    const seen = recordCalls(page);
    await page.goto("/admin/events/new");
    await fillEvent(page, unique("Descuentos"));
    await page.getByRole("button", { name: "Añadir descuento" }).click();
    await page.getByRole("button", { name: "Fijar precio" }).click();
    await expect(toast(page, "Los descuentos deben crecer con la cantidad de fotos.")).toBeVisible();
    await expect(page.getByText(/^Precio fijado: /)).toHaveCount(0);
    await createButton(page).click();
    await expect(page).toHaveURL(/\/admin\/events\/(?!new$)[^/]+$/);
    expect(callsOf(seen, "POST", "/pricing")).toEqual([]);
  });

  test("a file that is not an image is refused and the earlier image stays", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await page.goto("/admin/events/new");
    await expect(page.getByText("Sin portada")).toBeVisible();
    const chooser = page.locator("input[type=file]");
    await expect(chooser).toHaveAttribute("accept", "image/*");
    await chooser.setInputFiles(cover);
    await expect(page.getByAltText("Portada del evento")).toBeVisible();
    await chooser.setInputFiles({ name: "notas.txt", mimeType: "text/plain", buffer: Buffer.from("hola") });
    await expect(toast(page, "La portada debe ser una imagen")).toBeVisible();
    await expect(page.getByAltText("Portada del evento")).toHaveAttribute("src", /^data:image\/png;base64,/);
  });
});
