import type { Page } from "@playwright/test";
import { PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, test, toast } from "./support/fixtures";
import { callsOf, freshEvent, holdApi, recordCalls, signedInAs } from "./support/workspace";
import { scaled } from "../waits";
import { pressInBubble } from "./support/bubble";

// Each test drives a whole page against the shared fake back end; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(60_000) });

const card = (page: Page) => page.locator(".ant-card").filter({ has: page.getByPlaceholder("Nombre del nuevo álbum") });
const rows = (page: Page) => page.locator("[data-album-row]");
const albumRow = (page: Page, folder: string) => page.locator(`[data-album-row="${folder}"]`);
const newName = (page: Page) => page.getByPlaceholder("Nombre del nuevo álbum");
const addButton = (page: Page) => card(page).getByRole("button", { name: "Añadir álbum" });

async function openAlbums(page: Page, eventId: string) {
  await signedInAs(page, PHOTOGRAPHER);
  await page.goto(`/admin/events/${eventId}`);
  await expect(card(page)).toBeVisible();
}

test.describe("albums card", () => {
  test("a new event's only album is the event's own photos; a second album makes both ordinary rows", async ({
    page,
  }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const seen = recordCalls(page);
    await openAlbums(page, made.id);
    await expect(card(page).locator(".ant-card-head-title")).toHaveText("Fotos");
    const only = albumRow(page, "GENERAL");
    await expect(only).toContainText("Fotos del evento");
    await expect(only.getByRole("textbox")).toHaveAttribute("placeholder", "Ponle nombre (opcional)");
    await expect(only.getByLabel("Nombre del álbum GENERAL")).toHaveValue("");
    await expect(only).toContainText("Sin álbum con nombre: las fotos son las del evento. · 0 foto(s)");

    await expect(addButton(page)).toBeDisabled();
    await newName(page).fill("  Salida 10K  ");
    await addButton(page).click();
    await expect(toast(page, 'Álbum "Salida 10K" creado')).toBeVisible();
    await expect(newName(page)).toHaveValue("");
    await expect(card(page).locator(".ant-card-head-title")).toHaveText("Álbumes");
    await expect(albumRow(page, "SALIDA-10K")).toContainText("Carpeta: SALIDA-10K · 0 foto(s)");
    await expect(albumRow(page, "SALIDA-10K").getByRole("textbox")).toHaveValue("Salida 10K");
    await expect(albumRow(page, "GENERAL")).not.toContainText("Fotos del evento");
    await expect(albumRow(page, "GENERAL").getByRole("textbox")).toHaveAttribute("placeholder", "Nombre del álbum");
    expect(callsOf(seen, "POST", "/albums").map((c) => c.body)).toEqual([
      { eventId: made.id, title: "Salida 10K", folder: "SALIDA-10K" },
    ]);
  });

  test("a name of signs only is refused before any request; Enter creates", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const seen = recordCalls(page);
    await openAlbums(page, made.id);
    await newName(page).fill(" !!! ");
    await newName(page).press("Enter");
    await expect(toast(page, 'El nombre "!!!" no produce una carpeta válida: usa letras o números.')).toBeVisible();
    await expect(newName(page)).toHaveValue(" !!! ");
    expect(callsOf(seen, "POST", "/albums")).toEqual([]);
    await newName(page).fill("Meta");
    await newName(page).press("Enter");
    await expect(albumRow(page, "META")).toBeVisible();
  });

  test("renaming sends only the title; Guardar waits for a real change", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await made.call("POST", "/albums", { eventId: made.id, title: "Meta", folder: "META" });
    const seen = recordCalls(page);
    await openAlbums(page, made.id);
    const row = albumRow(page, "META");
    const save = row.getByRole("button", { name: "Guardar" });
    await expect(save).toBeDisabled();
    await row.getByRole("textbox").fill("  Meta ");
    await expect(save).toBeDisabled();
    await row.getByRole("textbox").fill("   ");
    await expect(save).toBeDisabled();
    await row.getByRole("textbox").fill(" Llegada ");
    await save.click();
    await expect(toast(page, 'Álbum renombrado a "Llegada"')).toBeVisible();
    await expect(row).toContainText("Carpeta: META");
    await expect(row.getByRole("textbox")).toHaveValue("Llegada");
    expect(callsOf(seen, "PATCH", /^\/albums\//).map((c) => c.body)).toEqual([{ title: "Llegada" }]);

    await answerApi(
      page,
      "PATCH",
      `/albums/${callsOf(seen, "PATCH", /^\/albums\//)[0]
        .path.split("/")
        .pop()}`,
      {
        status: 500,
        body: "",
      },
    );
    await row.getByRole("textbox").fill("Final");
    await row.getByRole("textbox").press("Enter");
    await expect(toast(page, "No se pudo renombrar el álbum")).toBeVisible();
    await expect(row.getByRole("textbox")).toHaveValue("Final");
  });

  test("deleting asks with the photo count and reloads; a refusal stays 8 seconds with the service's words", async ({
    page,
  }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await made.call("POST", "/albums", { eventId: made.id, title: "Sobrante", folder: "SOBRANTE" });
    await openAlbums(page, made.id);
    await albumRow(page, "SOBRANTE").getByRole("button", { name: "Eliminar" }).click();
    const bubble = page.locator(".ant-popconfirm").filter({ hasText: "¿Eliminar el álbum?" });
    await expect(bubble).toContainText(
      "Se borran del servidor sus 0 foto(s) y sus dorsales. No se puede deshacer; las fotos compradas impiden el borrado.",
    );
    await pressInBubble(bubble, "Eliminar");
    await expect(toast(page, 'Álbum "Sobrante" eliminado')).toBeVisible();
    await expect(albumRow(page, "SOBRANTE")).toHaveCount(0);

    await page.clock.install();
    await page.goto("/admin/events/evt-maraton-caracas-2025");
    await albumRow(page, "SALIDA").getByRole("button", { name: "Eliminar" }).click();
    await expect(page.locator(".ant-popconfirm").filter({ hasText: "¿Eliminar el álbum?" })).toContainText(
      "sus 250 foto(s)",
    );
    await pressInBubble(page.locator(".ant-popconfirm"), "Eliminar");
    const refusal = "El álbum tiene fotos compradas y no se puede eliminar";
    await expect(toast(page, refusal)).toBeVisible();
    await page.clock.runFor(7_500);
    await expect(toast(page, refusal)).toBeVisible();
    await expect(albumRow(page, "SALIDA")).toBeVisible();
  });

  test("a refused creation keeps the name and shows the service's words", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    await openAlbums(page, made.id);
    await newName(page).fill("General");
    await addButton(page).click();
    await expect(toast(page, "Ya existe un álbum con la carpeta GENERAL en este evento")).toBeVisible();
    await expect(newName(page)).toHaveValue("General");
  });

  test("a failed list shows no rows and no message; the new-album row still works", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/albums/event/evt-trail-avila-10k", { status: 500, json: { error: "caído" } });
    await page.goto("/admin/events/evt-trail-avila-10k");
    await expect(card(page).locator(".ant-card-head-title")).toHaveText("Álbumes");
    await expect(rows(page)).toHaveCount(0);
    await expect(page.locator(".ant-message-notice")).toHaveCount(0);
    await newName(page).fill("Nuevo");
    await expect(addButton(page)).toBeEnabled();
  });

  test("a list answer that arrives after a newer one is dropped", async ({ page }) => {
    const made = await freshEvent(PHOTOGRAPHER);
    const first = await holdApi(page, "GET", `/albums/event/${made.id}`);
    await signedInAs(page, PHOTOGRAPHER);
    await page.goto(`/admin/events/${made.id}`);
    await first.arrival;
    await newName(page).fill("Podio");
    await addButton(page).click();
    await expect(albumRow(page, "PODIO")).toBeVisible();
    first.release();
    await first.taken;
    await expect(albumRow(page, "PODIO")).toBeVisible();
    await expect(rows(page)).toHaveCount(2);
  });
});
