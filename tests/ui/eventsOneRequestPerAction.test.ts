import type { Locator, Page } from "@playwright/test";
import { PHOTOGRAPHER } from "./support/accounts";
import { answerApi, apiPath, expect, toast } from "./support/fixtures";
import { test } from "./support/ownBackend";
import { PNG, callsOf, recordCalls } from "./support/workspace";
import { scaled } from "../waits";
import { pressInBubble } from "./support/bubble";

// Every button and every Enter path of the events list, the new-event page, the event page with its cards and
// albums, and the settings page sends one request while its last one still runs. Each case holds that request
// back, repeats the input, and counts what reached the back end.

// Each test drives a whole page against a fake back end; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(60_000) });

// Each test starts from the seed of a fake back end of its worker's own, so events can be deleted and published freely.
const CYCLING = "evt-vuelta-ciclista-junior"; // ready, no rule of its own, one unnamed album, no photos
const MARATHON = "evt-maraton-caracas-2025"; // with a rule of its own
const TRAIL = "evt-trail-avila-10k"; // recognition jobs still pending

/** Holds every `method` request of one back-end path until released, counting them as they arrive. */
async function hold(page: Page, method: string, path: string) {
  const waiting: Array<() => void> = [];
  let arrivals = 0;
  await page.route(apiPath(path), async (route) => {
    if (route.request().method() !== method) return route.fallback();
    arrivals += 1;
    await new Promise<void>((go) => waiting.push(go));
    await route.fallback();
  });
  return {
    arrivals: () => arrivals,
    release: () => waiting.splice(0).forEach((go) => go()),
  };
}

type Press = (page: Page) => Promise<void>;

// A busy button's name starts with its spinner's "loading".
const button =
  (name: string, scope = (page: Page): Page | Locator => page) =>
  (page: Page) =>
    scope(page).getByRole("button", { name: new RegExp(`^(loading )?${name.replace(/[()]/g, "\\$&")}$`) });
const card = (title: string) => (page: Page) => page.locator(".ant-card").filter({ hasText: title });
const bubble = (page: Page, title: string) => page.locator(".ant-popconfirm").filter({ hasText: title });

const doubleClick =
  (target: (page: Page) => Locator): Press =>
  (page) =>
    target(page).dblclick();

/** Enter held down in a field: the key repeats into whatever has the focus. */
const enterSixTimes =
  (field: (page: Page) => Locator): Press =>
  async (page) => {
    await field(page).focus();
    for (let i = 0; i < 6; i++) await page.keyboard.press("Enter");
  };

/** A bubble's confirming button pressed twice. */
const confirmTwice =
  (opener: (page: Page) => Locator, title: string, ok: string): Press =>
  async (page) => {
    await opener(page).click();
    await bubble(page, title).getByRole("button", { name: ok }).dblclick();
  };

async function fillNewEvent(page: Page) {
  await page.getByLabel("Título").fill("Un solo envío");
  await page.getByLabel("Ubicación").fill("Mérida");
  for (const label of ["Fecha inicio", "Fecha fin"]) {
    await page.getByLabel(label).click();
    await page.getByLabel(label).fill("16-03-2019");
    await page.getByLabel(label).press("Tab");
  }
}

const eventCard = card("Editar Evento");
const priceCard = card("Precio del evento");
const defaultPriceCard = card("Precio por defecto");
const watermarkCard = (page: Page) => page.locator(".ant-card").filter({ hasText: "Vista previa" });
const albumRow = (folder: string) => (page: Page) => page.locator(`[data-album-row="${folder}"]`);

interface Screen {
  path: string;
  /** Waits until the screen has loaded what its actions need. */
  ready: (page: Page) => Promise<void>;
}

const eventsList: Screen = {
  path: "/admin/events",
  ready: (page) => expect(page.locator(".ant-table-row").filter({ hasText: "Trail Ávila 10K" })).toBeVisible(),
};
const newEvent: Screen = { path: "/admin/events/new", ready: fillNewEvent };
const eventPage = (id: string): Screen => ({
  path: `/admin/events/${id}`,
  ready: async (page) => {
    await expect(page.getByLabel("Título")).not.toHaveValue("");
    await expect(priceCard(page).getByRole("button", { name: /^(Crear regla|Guardar)$/ })).toBeVisible();
    await expect(page.locator("[data-album-row]").first()).toBeVisible();
  },
});
const settings: Screen = {
  path: "/admin/events/settings",
  ready: async (page) => {
    await expect(defaultPriceCard(page).getByLabel("Precio por foto")).toHaveValue("9.50");
    await expect(button("Guardar marca de agua")(page)).toBeEnabled();
  },
};

interface Row {
  screen: Screen;
  action: string;
  request: [method: string, path: string];
  /** Done before the request is held: what the action needs on screen. */
  before?: (page: Page) => Promise<void>;
  press: Press;
  /** The one toast that tells the action has ended; without one, the list's loading ends. */
  outcome?: string;
}

const rows: Row[] = [
  {
    screen: eventsList,
    action: "«Actualizar» clicked twice",
    request: ["GET", "/events/me"],
    press: doubleClick(button("Actualizar")),
  },
  {
    screen: eventsList,
    action: "a row's «Eliminar» confirmed, then confirmed again",
    request: ["DELETE", `/events/${CYCLING}`],
    press: async (page) => {
      const row = page.locator(".ant-table-row").filter({ hasText: "Vuelta Ciclista Junior" });
      for (let i = 0; i < 2; i++) {
        await row.getByRole("button", { name: "Eliminar" }).click();
        await pressInBubble(bubble(page, "¿Eliminar este evento?"), "Eliminar");
      }
    },
    outcome: "Evento eliminado",
  },
  {
    screen: eventsList,
    action: "Enter ×6 in the search box",
    request: ["GET", "/events/me"],
    before: (page) => page.getByPlaceholder("Buscar eventos...").fill("Trail"),
    press: enterSixTimes((page) => page.getByPlaceholder("Buscar eventos...")),
  },
  {
    screen: newEvent,
    action: "«Crear Evento» clicked twice",
    request: ["POST", "/events"],
    press: doubleClick(button("Crear Evento")),
    outcome: "Evento creado",
  },
  {
    screen: newEvent,
    action: "Enter ×6 in «Título»",
    request: ["POST", "/events"],
    press: enterSixTimes((page) => page.getByLabel("Título")),
    outcome: "Evento creado",
  },
  {
    screen: eventPage(CYCLING),
    action: "Enter ×6 in «Título»",
    request: ["PATCH", `/events/${CYCLING}`],
    press: enterSixTimes((page) => page.getByLabel("Título")),
    outcome: "Evento actualizado",
  },
  {
    screen: eventPage(CYCLING),
    action: "Enter ×6 in «Ubicación»",
    request: ["PATCH", `/events/${CYCLING}`],
    press: enterSixTimes((page) => page.getByLabel("Ubicación")),
    outcome: "Evento actualizado",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Guardar» clicked twice",
    request: ["PATCH", `/events/${CYCLING}`],
    press: doubleClick(button("Guardar", eventCard)),
    outcome: "Evento actualizado",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Publicar» clicked twice",
    request: ["PATCH", `/events/${CYCLING}/publish`],
    press: doubleClick(button("Publicar")),
    outcome: "Evento publicado",
  },
  {
    screen: eventPage(CYCLING),
    action: "Enter ×6 on «Publicar»",
    request: ["PATCH", `/events/${CYCLING}/publish`],
    press: enterSixTimes(button("Publicar")),
    outcome: "Evento publicado",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Archivar» clicked twice",
    request: ["PATCH", `/events/${CYCLING}/archive`],
    press: doubleClick(button("Archivar")),
    outcome: "Evento archivado",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Eliminar» confirmed twice",
    request: ["DELETE", `/events/${CYCLING}`],
    press: confirmTwice(button("Eliminar", eventCard), "¿Eliminar este evento?", "Eliminar"),
    outcome: "Evento eliminado",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Subir portada» clicked twice",
    request: ["POST", `/events/${CYCLING}/cover-image`],
    before: (page) =>
      eventCard(page)
        .locator("input[type=file]")
        .setInputFiles({ name: "portada.png", mimeType: "image/png", buffer: PNG }),
    press: doubleClick(button("Subir portada")),
    outcome: "Portada actualizada",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Descartar OCR pendiente» confirmed twice",
    request: ["POST", `/events/${CYCLING}/ocr/discard`],
    press: confirmTwice(button("Descartar OCR pendiente"), "¿Descartar el OCR pendiente?", "Descartar"),
    outcome: "No había trabajos de OCR pendientes",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Reintentar análisis de dorsales» clicked twice",
    request: ["POST", `/events/${CYCLING}/ocr/retry`],
    press: doubleClick(button("Reintentar análisis de dorsales")),
    outcome: "No hay fotos pendientes de análisis",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Crear regla» clicked twice",
    request: ["POST", "/pricing"],
    press: doubleClick(button("Crear regla")),
    outcome: "Regla de precios creada",
  },
  {
    screen: eventPage(MARATHON),
    action: "«Eliminar regla» confirmed twice",
    request: ["DELETE", "/pricing/prc-maraton"],
    press: confirmTwice(button("Eliminar regla"), "¿Eliminar esta regla?", "Eliminar"),
    outcome: "Regla eliminada: el evento vuelve a tu precio por defecto",
  },
  {
    screen: eventPage(CYCLING),
    action: "«Añadir álbum» clicked twice",
    request: ["POST", "/albums"],
    before: (page) => page.getByPlaceholder("Nombre del nuevo álbum").fill("Podio"),
    press: doubleClick(button("Añadir álbum")),
    outcome: 'Álbum "Podio" creado',
  },
  {
    screen: eventPage(CYCLING),
    action: "Enter ×6 in «Nombre del nuevo álbum»",
    request: ["POST", "/albums"],
    before: (page) => page.getByPlaceholder("Nombre del nuevo álbum").fill("Podio"),
    press: enterSixTimes((page) => page.getByPlaceholder("Nombre del nuevo álbum")),
    outcome: 'Álbum "Podio" creado',
  },
  {
    screen: eventPage(CYCLING),
    action: "Enter ×6 in an album's name",
    request: ["PATCH", "/albums/alb-ciclismo-general"],
    before: (page) => albumRow("GENERAL")(page).getByRole("textbox").fill("Llegada"),
    press: enterSixTimes((page) => albumRow("GENERAL")(page).getByRole("textbox")),
    outcome: 'Álbum renombrado a "Llegada"',
  },
  {
    screen: eventPage(CYCLING),
    action: "an album's «Guardar» clicked twice",
    request: ["PATCH", "/albums/alb-ciclismo-general"],
    before: (page) => albumRow("GENERAL")(page).getByRole("textbox").fill("Llegada"),
    press: doubleClick(button("Guardar", albumRow("GENERAL"))),
    outcome: 'Álbum renombrado a "Llegada"',
  },
  {
    screen: eventPage(CYCLING),
    action: "an album's «Eliminar» confirmed twice",
    request: ["DELETE", "/albums/alb-ciclismo-general"],
    press: confirmTwice(button("Eliminar", albumRow("GENERAL")), "¿Eliminar el álbum?", "Eliminar"),
    outcome: 'Álbum "" eliminado',
  },
  {
    screen: settings,
    action: "«Guardar marca de agua» clicked twice",
    request: ["PATCH", "/users/me/watermark"],
    press: doubleClick(button("Guardar marca de agua")),
    outcome: "Configuración guardada",
  },
  {
    screen: settings,
    action: "the general «Guardar», then «Guardar marca de agua»",
    request: ["PATCH", "/users/me/watermark"],
    press: async (page) => {
      await button("Guardar", card("Configuración General"))(page).click();
      await button("Guardar marca de agua")(page).click();
    },
    outcome: "Configuración guardada",
  },
  {
    screen: settings,
    action: "a watermark image chosen twice",
    request: ["POST", "/users/me/watermark-image"],
    press: async (page) => {
      for (const name of ["uno.png", "dos.png"]) {
        await watermarkCard(page)
          .locator("input[type=file]")
          .setInputFiles({ name, mimeType: "image/png", buffer: PNG });
      }
    },
    outcome: "Marca de agua subida",
  },
  {
    screen: settings,
    action: "the watermark's «Eliminar» confirmed twice",
    request: ["DELETE", "/users/me/watermark-image"],
    press: confirmTwice(button("Eliminar", watermarkCard), "¿Eliminar la marca de agua?", "Eliminar"),
    outcome: "Marca de agua eliminada",
  },
  {
    screen: settings,
    action: "the default price's «Guardar» clicked twice",
    request: ["PATCH", "/pricing/prc-fotografo-defecto"],
    press: doubleClick(button("Guardar", defaultPriceCard)),
    outcome: "Precio por defecto guardado",
  },
  {
    screen: settings,
    action: "the default price's «Eliminar regla» confirmed twice",
    request: ["DELETE", "/pricing/prc-fotografo-defecto"],
    press: confirmTwice(button("Eliminar regla"), "¿Eliminar esta regla?", "Eliminar"),
    outcome: "Regla por defecto eliminada",
  },
];

test.describe("one request while the last one runs", () => {
  for (const row of rows) {
    const [method, path] = row.request;
    test(`${row.screen.path}: ${row.action} sends one ${method} ${path}`, async ({ page, backend }) => {
      await backend.signIn(page, PHOTOGRAPHER);
      await page.goto(row.screen.path);
      await row.screen.ready(page);
      await row.before?.(page);
      const held = await hold(page, method, path);
      await row.press(page);
      await expect.poll(held.arrivals).toBeGreaterThan(0);
      // Whatever a second press would send has been sent by now.
      await page.waitForTimeout(scaled(500));
      expect(held.arrivals()).toBe(1);
      held.release();
      if (row.outcome) await expect(toast(page, row.outcome)).toHaveCount(1);
      else await expect(page.locator(".ant-spin-spinning")).toHaveCount(0);
      expect(held.arrivals()).toBe(1);
    });
  }
});

test.describe("publishing while recognition is pending", () => {
  test("«Publicar» clicked twice opens one dialog; «Descartar y publicar» clicked twice sends one discard", async ({
    page,
    backend,
  }) => {
    await backend.signIn(page, PHOTOGRAPHER);
    // Answered here: the fake's own recognition may finish the trail's jobs before the press.
    await answerApi(page, "PATCH", `/events/${TRAIL}/publish`, {
      status: 409,
      json: { error: "OCR jobs are still pending (3)", code: "OCR_PENDING" },
    });
    await answerApi(page, "POST", `/events/${TRAIL}/ocr/discard`, { status: 200, json: { discarded: 3 } });
    const seen = recordCalls(page);
    await page.goto(`/admin/events/${TRAIL}`);
    await eventPage(TRAIL).ready(page);
    const publishing = await hold(page, "PATCH", `/events/${TRAIL}/publish`);
    await button("Publicar")(page).dblclick();
    await expect.poll(publishing.arrivals).toBeGreaterThan(0);
    await page.waitForTimeout(scaled(500));
    publishing.release();
    const dialog = page.locator(".ant-modal-confirm");
    await expect(dialog).toContainText("El OCR sigue pendiente");
    await page.waitForTimeout(scaled(500));
    await expect(dialog).toHaveCount(1);
    await dialog.getByRole("button", { name: "Descartar y publicar" }).dblclick();
    await expect(dialog).toHaveCount(0);
    await expect(toast(page, "Se descartaron 3 trabajo(s) de OCR. Ya puedes publicar el evento.")).toHaveCount(1);
    expect(callsOf(seen, "PATCH", `/events/${TRAIL}/publish`)).toHaveLength(1);
    expect(callsOf(seen, "POST", `/events/${TRAIL}/ocr/discard`)).toHaveLength(1);
  });
});
