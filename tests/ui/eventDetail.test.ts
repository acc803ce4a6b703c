import type { Page } from "@playwright/test";
import { OPERATOR, PHOTOGRAPHER } from "./support/accounts";
import { answerApi, apiPath, expect, test, toast } from "./support/fixtures";
import { PNG, callsOf, freshEvent, holdApi, recordCalls, signedInAs } from "./support/workspace";
import { scaled } from "../waits";
import { pressInBubble } from "./support/bubble";

// Each test drives a whole page against the shared fake back end; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(60_000) });

// West of UTC: a date the service sends as midnight UTC must still show, and go back, as the same day.
test.use({ timezoneId: "America/Caracas" });

const button = (page: Page, name: string) => page.getByRole("button", { name, exact: true });
const eventCard = (page: Page) => page.locator(".ant-card").filter({ hasText: "Editar Evento" });
const statusTag = (page: Page) => eventCard(page).locator(".ant-tag");
// By its text: the kit's loading icon stays in the accessible name while it fades out.
const discardButton = (page: Page) => page.locator("button", { hasText: "Descartar OCR pendiente" });
const priceCard = (page: Page) => page.locator(".ant-card").filter({ hasText: "Precio del evento" });
const bibCard = (page: Page) => page.locator(".ant-card").filter({ hasText: "Dorsales" });

async function openEvent(page: Page, id: string, account = PHOTOGRAPHER) {
  await signedInAs(page, account);
  await page.goto(`/admin/events/${id}`);
  await expect(page.getByRole("heading", { name: "Editar Evento" })).toBeVisible();
}

const detail = (changes: Record<string, unknown>) => ({
  id: "evt-x",
  title: "Carrera X",
  location: "Mérida",
  dateStart: "2025-03-16T00:00:00.000Z",
  dateEnd: "2025-03-17T00:00:00.000Z",
  status: "ready",
  priceMode: "public",
  coverUrl: null,
  bunnyFolder: "CARRERA-X",
  ...changes,
});

test.describe("the event card", () => {
  for (const [status, tag, colour, publish, archive] of [
    ["published", "Publicado", "green", false, true],
    ["archived", "Archivado", "default", true, false],
    ["processing", "Procesando", "blue", true, true],
    ["ready", "Listo", "green", true, true],
  ] as const) {
    test(`status ${status}: tag "${tag}", Publicar ${publish ? "shown" : "gone"}, Archivar ${archive ? "shown" : "gone"}`, async ({
      page,
    }) => {
      await signedInAs(page, PHOTOGRAPHER);
      await answerApi(page, "GET", "/events/admin/evt-x", { status: 200, json: detail({ status }) });
      await page.goto("/admin/events/evt-x");
      await expect(statusTag(page)).toHaveText(tag);
      await expect(statusTag(page)).toHaveClass(
        colour === "default" ? /ant-tag(?!-(green|blue))/ : new RegExp(`ant-tag-${colour}`),
      );
      await expect(button(page, "Publicar")).toHaveCount(publish ? 1 : 0);
      await expect(button(page, "Archivar")).toHaveCount(archive ? 1 : 0);
      await expect(page.getByLabel("Fecha inicio")).toHaveValue("16-03-2025");
      await expect(page.getByLabel("Fecha fin")).toHaveValue("17-03-2025");
    });
  }

  test("saves title, location, dates and price mode, and sends unchanged dates back as the same days", async ({
    page,
  }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const seen = recordCalls(page);
    await openEvent(page, made.id);
    await expect(page.getByLabel("Fecha inicio")).toHaveValue("01-05-2020");
    await page.getByLabel("Ubicación").fill("  Valencia ");
    await page.getByRole("switch", { name: "Precio a acordar" }).click();
    await button(page, "Guardar").first().click();
    await expect(toast(page, "Evento actualizado")).toBeVisible();
    expect(callsOf(seen, "PATCH", `/events/${made.id}`).map((c) => c.body)).toEqual([
      {
        title: made.title,
        location: "  Valencia ",
        dateStart: "2020-05-01",
        dateEnd: "2020-05-02",
        priceMode: "on_request",
      },
    ]);
  });

  test("an emptied field shows the kit's message and nothing is sent", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const seen = recordCalls(page);
    await openEvent(page, made.id);
    await page.getByLabel("Título").fill("");
    await button(page, "Guardar").first().click();
    // The kit's own message, in Spanish.
    await expect(eventCard(page).locator(".ant-form-item-explain-error")).toHaveText(["Por favor, rellena Título"]);
    expect(callsOf(seen, "PATCH", `/events/${made.id}`)).toEqual([]);
  });

  test("an end date before the start is refused before any request", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const seen = recordCalls(page);
    await openEvent(page, made.id);
    await expect(page.getByLabel("Fecha inicio")).toHaveValue("01-05-2020");
    const end = page.getByLabel("Fecha fin");
    await end.click();
    await end.fill("30-04-2020");
    await end.press("Tab");
    // The field says so as soon as the date is typed. Its message moves "Guardar" as it comes and goes, so each press
    // waits for it: on a busy machine a click aimed before the move landed beside the button.
    const refusal = eventCard(page).locator(".ant-form-item-explain-error");
    const endBeforeStart = ["La fecha de fin no puede ser anterior a la de inicio."];
    await expect(refusal).toHaveText(endBeforeStart);
    await button(page, "Guardar").first().click();
    await expect(refusal).toHaveText(endBeforeStart);
    expect(callsOf(seen, "PATCH", `/events/${made.id}`)).toEqual([]);
    // The same day is a one-day event.
    await end.click();
    await end.fill("01-05-2020");
    await end.press("Tab");
    await expect(refusal).toHaveCount(0);
    await button(page, "Guardar").first().click();
    await expect(toast(page, "Evento actualizado")).toBeVisible();
    expect(callsOf(seen, "PATCH", `/events/${made.id}`).map((c) => c.body)).toEqual([
      expect.objectContaining({ dateStart: "2020-05-01", dateEnd: "2020-05-01" }),
    ]);
  });

  test("a new cover is uploaded, read back and shown with a version; a refused save shows the service's words", async ({
    page,
  }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const seen = recordCalls(page);
    await openEvent(page, made.id);
    await expect(eventCard(page).getByText("Sin portada")).toBeVisible();
    await expect(button(page, "Subir portada")).toBeDisabled();
    await page.locator("input[type=file]").setInputFiles({ name: "portada.png", mimeType: "image/png", buffer: PNG });
    await expect(page.getByAltText("Portada del evento")).toHaveAttribute("src", /^data:image\/png/);
    await button(page, "Subir portada").click();
    await expect(toast(page, "Portada actualizada")).toBeVisible();
    await expect(page.getByAltText("Portada del evento")).toHaveAttribute("src", /\/media\/[^?]+\?v=\d+$/);
    await expect(button(page, "Subir portada")).toBeDisabled();
    const order = seen.filter(
      (c) => c.path.startsWith(`/events/${made.id}/cover`) || c.path === `/events/admin/${made.id}`,
    );
    expect(order.map((c) => `${c.method} ${c.path}`)).toEqual([
      `GET /events/admin/${made.id}`,
      `POST /events/${made.id}/cover-image`,
      `GET /events/admin/${made.id}`,
    ]);

    await answerApi(page, "PATCH", `/events/${made.id}`, {
      status: 400,
      json: { error: "El título no puede estar vacío" },
    });
    await button(page, "Guardar").first().click();
    await expect(toast(page, "El título no puede estar vacío")).toBeVisible();
  });

  test("a file that is not an image is refused and the earlier image stays", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await openEvent(page, made.id);
    const chooser = page.locator("input[type=file]");
    await chooser.setInputFiles({ name: "portada.png", mimeType: "image/png", buffer: PNG });
    await expect(page.getByAltText("Portada del evento")).toHaveAttribute("src", /^data:image\/png;base64,/);
    await chooser.setInputFiles({ name: "notas.txt", mimeType: "text/plain", buffer: Buffer.from("hola") });
    await expect(toast(page, "La portada debe ser una imagen")).toBeVisible();
    await expect(page.getByAltText("Portada del evento")).toHaveAttribute("src", /^data:image\/png;base64,/);
  });

  test("a cover address that already holds a query gets its version as one more parameter", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await openEvent(page, made.id);
    const signed = "https://cdn.brisalen.test/covers/portada.png?token=abc";
    await answerApi(page, "GET", `/events/admin/${made.id}`, {
      status: 200,
      json: detail({ id: made.id, coverUrl: signed }),
    });
    await page.locator("input[type=file]").setInputFiles({ name: "portada.png", mimeType: "image/png", buffer: PNG });
    await button(page, "Subir portada").click();
    await expect(page.getByAltText("Portada del evento")).toHaveAttribute(
      "src",
      /^https:\/\/cdn\.brisalen\.test\/covers\/portada\.png\?token=abc&v=\d+$/,
    );
  });

  test("publishing and archiving change the tag and the buttons", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await openEvent(page, made.id);
    await button(page, "Publicar").click();
    await expect(toast(page, "Evento publicado")).toBeVisible();
    await expect(statusTag(page)).toHaveText("Publicado");
    await expect(button(page, "Publicar")).toHaveCount(0);
    await button(page, "Archivar").click();
    await expect(toast(page, "Evento archivado")).toBeVisible();
    await expect(statusTag(page)).toHaveText("Archivado");
    await expect(button(page, "Archivar")).toHaveCount(0);
    await expect(button(page, "Publicar")).toHaveCount(1);
  });

  test("deleting the event goes back to the list", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await openEvent(page, made.id);
    await button(page, "Eliminar").first().click();
    await pressInBubble(page.locator(".ant-popconfirm").filter({ hasText: "¿Eliminar este evento?" }), "Eliminar");
    await expect(toast(page, "Evento eliminado")).toBeVisible();
    await expect(page).toHaveURL("/admin/events");
  });

  test("leaving while the deletion runs: the window stays where the user went", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const deletion = await holdApi(page, "DELETE", `/events/${made.id}`);
    await openEvent(page, made.id);
    await button(page, "Eliminar").first().click();
    await pressInBubble(page.locator(".ant-popconfirm").filter({ hasText: "¿Eliminar este evento?" }), "Eliminar");
    await deletion.arrival;
    await page.locator(".ant-menu").getByText("Ajustes", { exact: true }).click();
    await expect(page).toHaveURL("/admin/events/settings");
    deletion.release();
    await expect(toast(page, "Evento eliminado")).toBeVisible();
    await page.waitForTimeout(scaled(500));
    await expect(page).toHaveURL("/admin/events/settings");
  });

  test("storage that keeps the files: the page stays with its 8-second text", async ({ page }) => {
    await page.clock.install();
    await openEvent(page, "evt-carrera-nocturna-2024");
    await button(page, "Eliminar").first().click();
    await pressInBubble(page.locator(".ant-popconfirm"), "Eliminar");
    const text =
      "No se pudieron eliminar los archivos del almacenamiento. El evento sigue intacto: vuelve a intentarlo.";
    await expect(toast(page, text)).toBeVisible();
    await page.clock.runFor(7_500);
    await expect(toast(page, text)).toBeVisible();
    await expect(page).toHaveURL("/admin/events/evt-carrera-nocturna-2024");
  });

  test("a failed load leaves an empty form: no tag, both actions, discard disabled, no albums, the price on its defaults", async ({
    page,
  }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/events/admin/evt-trail-avila-10k", { status: 500, json: { error: "caído" } });
    const seen = recordCalls(page);
    await page.goto("/admin/events/evt-trail-avila-10k");
    await expect(toast(page, "Error al cargar evento")).toBeVisible();
    await expect(page.getByLabel("Título")).toHaveValue("");
    await expect(statusTag(page)).toHaveCount(0);
    await expect(button(page, "Publicar")).toBeVisible();
    await expect(button(page, "Archivar")).toBeVisible();
    await expect(discardButton(page)).toBeDisabled();
    await expect(page.locator("[data-album-row]")).toHaveCount(0);
    await expect(priceCard(page).getByLabel("Precio por foto")).toHaveValue("10.00");
    await expect(button(page, "Crear regla")).toBeVisible();
    expect(callsOf(seen, "GET", "/pricing/managed")).toEqual([]);
    expect(callsOf(seen, "GET", /^\/albums\//)).toEqual([]);
  });

  test("the operator opens a photographer's event in the operator's tree", async ({ page }) => {
    await signedInAs(page, OPERATOR);
    await page.goto("/events/evt-triatlon-margarita");
    await expect(page.getByLabel("Título")).toHaveValue("Triatlón de Margarita");
    await button(page, "Volver").click();
    await expect(page).toHaveURL("/events");
  });
});

test.describe("recognition jobs", () => {
  const refusal = { status: 409, json: { error: "OCR jobs are still pending (3)", code: "OCR_PENDING" } };

  test("a publish refused for pending jobs asks; «Esperar al OCR» closes and sends nothing", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await answerApi(page, "PATCH", `/events/${made.id}/publish`, refusal);
    const seen = recordCalls(page);
    await openEvent(page, made.id);
    await button(page, "Publicar").click();
    const dialog = page.locator(".ant-modal-confirm");
    await expect(dialog).toContainText("El OCR sigue pendiente");
    await expect(dialog).toContainText(
      "Hay trabajos de OCR que no han terminado, y el evento no se publica hasta que se resuelvan. Puedes descartarlos y publicar sin ellos: las fotos conservan los dorsales que ya tengan.",
    );
    await dialog.getByRole("button", { name: "Esperar al OCR" }).click();
    await expect(dialog).toHaveCount(0);
    expect(seen.filter((c) => c.method !== "GET").map((c) => c.path)).toEqual([`/events/${made.id}/publish`]);
    await expect(statusTag(page)).toHaveText("Listo");
  });

  test("«Descartar y publicar» only discards, busy until done; publishing again is the user's step", async ({
    page,
  }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await answerApi(page, "PATCH", `/events/${made.id}/publish`, refusal);
    await answerApi(page, "POST", `/events/${made.id}/ocr/discard`, { status: 200, json: { discarded: 3 } });
    // Routes added later are asked first: the hold, then the answer.
    const discard = await holdApi(page, "POST", `/events/${made.id}/ocr/discard`);
    const seen = recordCalls(page);
    await openEvent(page, made.id);
    await button(page, "Publicar").click();
    const dialog = page.locator(".ant-modal-confirm");
    await dialog.getByRole("button", { name: "Descartar y publicar" }).click();
    await discard.arrival;
    await expect(dialog.getByRole("button", { name: "Descartar y publicar" })).toHaveClass(/ant-btn-loading/);
    discard.release();
    await expect(dialog).toHaveCount(0);
    await expect(toast(page, "Se descartaron 3 trabajo(s) de OCR. Ya puedes publicar el evento.")).toBeVisible();
    await expect(discardButton(page)).toHaveCount(0);
    expect(seen.filter((c) => c.method !== "GET").map((c) => c.path)).toEqual([
      `/events/${made.id}/publish`,
      `/events/${made.id}/ocr/discard`,
    ]);
  });

  test("a discard of nothing keeps the button; one that cancelled jobs hides it until a refused publish", async ({
    page,
  }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await openEvent(page, made.id);
    const confirmDiscard = async () => {
      await discardButton(page).click();
      const bubble = page.locator(".ant-popconfirm").filter({ hasText: "¿Descartar el OCR pendiente?" });
      await expect(bubble).toContainText(
        "Los trabajos que no terminaron se cancelan y el evento queda libre para publicar. Las fotos conservan los dorsales que ya tengan; no se detectan dorsales nuevos.",
      );
      await pressInBubble(bubble, "Descartar");
    };
    await confirmDiscard();
    await expect(toast(page, "No había trabajos de OCR pendientes")).toBeVisible();
    await expect(discardButton(page)).toBeVisible();

    await answerApi(page, "POST", `/events/${made.id}/ocr/discard`, { status: 200, json: { discarded: 4 } });
    await confirmDiscard();
    await expect(toast(page, "Se descartaron 4 trabajo(s) de OCR. Ya puedes publicar el evento.")).toBeVisible();
    await expect(discardButton(page)).toHaveCount(0);

    await answerApi(page, "PATCH", `/events/${made.id}/publish`, refusal);
    await button(page, "Publicar").click();
    await page.locator(".ant-modal-confirm").getByRole("button", { name: "Esperar al OCR" }).click();
    await expect(discardButton(page)).toBeVisible();

    await answerApi(page, "POST", `/events/${made.id}/ocr/discard`, {
      status: 500,
      json: { error: "No se pudo cancelar" },
    });
    await confirmDiscard();
    await expect(toast(page, "No se pudo cancelar")).toBeVisible();
  });

  for (const [answer, text, shownAgain] of [
    [{ pending: 3, recovered: 0 }, "Cola reactivada: 3 foto(s) en cola. El análisis arranca en unos segundos.", true],
    [
      { pending: 5, recovered: 2 },
      "Cola reactivada: 5 foto(s) en cola (2 recuperadas). El análisis arranca en unos segundos.",
      true,
    ],
    [{ pending: 0, recovered: 0 }, "No hay fotos pendientes de análisis", false],
  ] as const) {
    test(`a requeue answering ${JSON.stringify(answer)} says "${text}"`, async ({ page }) => {
      const made = await freshEvent(PHOTOGRAPHER);
      await answerApi(page, "POST", `/events/${made.id}/ocr/discard`, { status: 200, json: { discarded: 2 } });
      await answerApi(page, "POST", `/events/${made.id}/ocr/retry`, { status: 200, json: answer });
      await openEvent(page, made.id);
      await discardButton(page).click();
      await pressInBubble(page.locator(".ant-popconfirm"), "Descartar");
      await expect(discardButton(page)).toHaveCount(0);
      await button(page, "Reintentar análisis de dorsales").click();
      await expect(toast(page, text)).toBeVisible();
      await expect(discardButton(page)).toHaveCount(shownAgain ? 1 : 0);
    });
  }
});

test.describe("bib card", () => {
  test("the seeded marathon: configured, 3 digits and one plate", async ({ page }) => {
    await openEvent(page, "evt-maraton-caracas-2025");
    await expect(bibCard(page).locator(".ant-tag")).toHaveText("Configurado");
    await expect(bibCard(page)).toContainText("Longitud: 3 dígito(s) · 1 placa(s): 101");
  });

  for (const [config, tag, line] of [
    [
      { expected_digits: 3, plantillas: {}, referencias: [{ numero: "123" }, { numero: "456" }] },
      "Configurado",
      "Longitud: 3 dígito(s) · 2 placa(s): 123, 456",
    ],
    [
      { expected_digits: 2, plantillas: {}, referencias: [] },
      "Configurado",
      "Longitud: 2 dígito(s) · sin placas de referencia",
    ],
    [null, "Sin configurar", null],
  ] as const) {
    test(`configuration ${JSON.stringify(config)}`, async ({ page }) => {
      await signedInAs(page, PHOTOGRAPHER);
      await answerApi(page, "GET", "/events/evt-trail-avila-10k/dorsal-config", { status: 200, json: { config } });
      await page.goto("/admin/events/evt-trail-avila-10k");
      await expect(bibCard(page).locator(".ant-tag")).toHaveText(tag);
      if (line) await expect(bibCard(page)).toContainText(line);
      else await expect(bibCard(page)).not.toContainText("Longitud");
    });
  }
});

test.describe("the event's price", () => {
  test("creates a rule from the price that applies, saves it, and deletes it back to the default", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const seen = recordCalls(page);
    await openEvent(page, made.id);
    const price = priceCard(page).getByLabel("Precio por foto");
    await expect(price).toHaveValue("9.50");
    await expect(button(page, "Eliminar regla")).toHaveCount(0);
    await button(page, "Crear regla").click();
    await expect(toast(page, "Regla de precios creada")).toBeVisible();
    await expect(button(page, "Eliminar regla")).toBeVisible();
    await price.fill("11");
    await priceCard(page).getByRole("button", { name: "Guardar" }).click();
    await expect(toast(page, "Regla de precios guardada")).toBeVisible();
    await expect(price).toHaveValue("11.00");
    await button(page, "Eliminar regla").click();
    const bubble = page.locator(".ant-popconfirm").filter({ hasText: "¿Eliminar esta regla?" });
    await expect(bubble).toContainText("El evento vuelve a usar tu precio por defecto.");
    await pressInBubble(bubble, "Eliminar");
    await expect(toast(page, "Regla eliminada: el evento vuelve a tu precio por defecto")).toBeVisible();
    await expect(price).toHaveValue("9.50");
    await expect(button(page, "Crear regla")).toBeVisible();
    const writes = seen.filter((c) => c.path.startsWith("/pricing") && c.method !== "GET");
    expect(writes.map((c) => [c.method, c.body])).toEqual([
      ["POST", { eventId: made.id, basePrice: 9.5, tiers: [{ minQty: 10, discountPct: 15 }], isActive: true }],
      ["PATCH", { basePrice: 11, tiers: [{ minQty: 10, discountPct: 15 }], isActive: true }],
      ["DELETE", null],
    ]);
  });

  test("after a created rule's reload fails, another press saves that rule instead of creating a second", async ({
    page,
  }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    let priceLoads = 0;
    await page.route(apiPath("/pricing/managed"), async (route) => {
      if (route.request().method() === "GET" && ++priceLoads === 2) {
        return route.fulfill({
          status: 503,
          headers: { "Access-Control-Allow-Origin": new URL(page.url()).origin },
          json: {},
        });
      }
      return route.fallback();
    });
    const seen = recordCalls(page);
    await openEvent(page, made.id);
    await button(page, "Crear regla").click();
    await expect(toast(page, "Regla de precios creada")).toBeVisible();
    await expect(button(page, "Crear regla")).toBeVisible();
    await button(page, "Crear regla").click();
    await expect(toast(page, "Regla de precios guardada")).toBeVisible();
    await expect(button(page, "Eliminar regla")).toBeVisible();
    expect(callsOf(seen, "POST", "/pricing")).toHaveLength(1);
    expect(callsOf(seen, "PATCH", /^\/pricing\//)).toHaveLength(1);
  });

  test("a refused save shows the service's words", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await answerApi(page, "POST", "/pricing", { status: 400, json: { error: "El precio base no puede ser negativo" } });
    await openEvent(page, made.id);
    await button(page, "Crear regla").click();
    await expect(toast(page, "El precio base no puede ser negativo")).toBeVisible();
  });
});

test.describe("moving between events", () => {
  test("another event starts from a clean page, and a late answer of the first is dropped", async ({ page }) => {
    const first = await freshEvent(PHOTOGRAPHER);
    const second = await freshEvent(PHOTOGRAPHER);
    await answerApi(page, "POST", `/events/${first.id}/ocr/discard`, { status: 200, json: { discarded: 2 } });
    await openEvent(page, first.id);
    await discardButton(page).click();
    await pressInBubble(page.locator(".ant-popconfirm"), "Descartar");
    await expect(discardButton(page)).toHaveCount(0);
    await page.locator("input[type=file]").setInputFiles({ name: "portada.png", mimeType: "image/png", buffer: PNG });

    // Back/forward moves between two events without leaving the route.
    const go = (id: string) =>
      page.evaluate((path) => {
        history.pushState({}, "", path);
        dispatchEvent(new PopStateEvent("popstate"));
      }, `/admin/events/${id}`);
    await go(second.id);
    await expect(page.getByLabel("Título")).toHaveValue(second.title);
    await expect(discardButton(page)).toBeVisible();
    await expect(eventCard(page).getByText("Sin portada")).toBeVisible();

    const late = await holdApi(page, "GET", `/events/admin/${first.id}`);
    await go(first.id);
    await late.arrival;
    await go(second.id);
    await expect(page.getByLabel("Título")).toHaveValue(second.title);
    late.release();
    await late.taken;
    await expect(page.getByLabel("Título")).toHaveValue(second.title);
  });
});
