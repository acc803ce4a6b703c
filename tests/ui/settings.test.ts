import type { Page } from "@playwright/test";
import { EXEMPT, OPERATOR, PHOTOGRAPHER } from "./support/accounts";
import {
  answerApi,
  apiPath,
  backendUrl,
  expect,
  expireTokenOnce,
  pageTurn,
  storeSession,
  test,
  toast,
  tokensFor,
} from "./support/fixtures";
import { PNG, callsOf, holdApi, recordCalls, signedInAs, type Account } from "./support/workspace";
import { scaled } from "../waits";
import { pressInBubble } from "./support/bubble";

// Each test drives a whole page against the shared fake back end; a busy machine needs more than 30 seconds.
test.describe.configure({ timeout: scaled(60_000) });

const watermarkCard = (page: Page) => page.locator(".ant-card").filter({ hasText: "Vista previa" });
const generalCard = (page: Page) => page.locator(".ant-card").filter({ hasText: "Configuración General" });
const priceCard = (page: Page) => page.locator(".ant-card").filter({ hasText: "Precio por defecto" });
const layer = (page: Page) => page.locator("[data-watermark-layer]");
const layerStyle = (page: Page) =>
  layer(page).evaluate((el: HTMLElement) => ({
    image: el.style.backgroundImage,
    repeat: el.style.backgroundRepeat,
    position: el.style.backgroundPosition,
    size: el.style.backgroundSize,
    opacity: el.style.opacity,
  }));
const saveWatermark = (page: Page) => page.getByRole("button", { name: "Guardar marca de agua" });
const saveGeneral = (page: Page) => generalCard(page).getByRole("button", { name: "Guardar" });
const SEEDED_WATERMARK = () => `${backendUrl()}/media/med-watermark-fotografo/marca-diego.png`;

const stored = (changes: Record<string, unknown> = {}) => ({
  watermarkImageUrl: SEEDED_WATERMARK(),
  watermarkOpacity: 60,
  watermarkSize: 22,
  watermarkGap: 0,
  watermarkPosition: "bottom-right",
  watermarkRepetition: "single",
  ...changes,
});

async function openSettings(page: Page, account = PHOTOGRAPHER, path = "/admin/events/settings") {
  await signedInAs(page, account);
  await page.goto(path);
  await expect(page.getByRole("heading", { name: "Ajustes" })).toBeVisible();
}

/**
 * Opens the page once the default price has answered: with no rule of its own the editor shows the same 10.00 before
 * and after, and an answer that lands after the typing replaces what was typed.
 */
async function openWithPriceLoaded(page: Page, account: Account) {
  const isPriceLoad = apiPath("/pricing/default");
  const loaded = page.waitForResponse(
    (answer) => answer.request().method() === "GET" && isPriceLoad(new URL(answer.url())),
  );
  await openSettings(page, account);
  await loaded;
  await pageTurn(page);
}

test.describe("what the page shows", () => {
  test("the number read-only with its note, the stored watermark and the own default price", async ({ page }) => {
    const seen = recordCalls(page);
    await openSettings(page);
    const number = generalCard(page).getByLabel("Número de WhatsApp (para checkout)");
    await expect(number).toHaveValue("+584141234567");
    await expect(number).toHaveAttribute("readonly", "");
    await expect(generalCard(page)).toContainText("Número al que se enviarán los mensajes de pedido");
    await expect(generalCard(page)).toContainText(
      "Este número no se cambia desde aquí: el botón «Guardar» solo guarda la marca de agua.",
    );
    await expect(generalCard(page).locator(".ant-tag")).toHaveText("Conectado");
    await expect(watermarkCard(page).locator(".ant-card-extra .ant-tag")).toHaveText("Configurada");
    await expect(watermarkCard(page).getByRole("button", { name: "Cambiar imagen" })).toBeVisible();
    for (const label of ["Opacidad: 60%", "Tamaño: 22% de la altura", "Hueco del patrón: 0% (solo en mosaico)"]) {
      await expect(watermarkCard(page).getByText(label)).toBeVisible();
    }
    expect(await layerStyle(page)).toEqual({
      image: `url("${SEEDED_WATERMARK()}")`,
      repeat: "no-repeat",
      position: "right bottom",
      size: "auto 22%",
      opacity: "0.6",
    });
    await expect(priceCard(page).getByLabel("Precio por foto")).toHaveValue("9.50");
    await expect(priceCard(page).getByRole("button", { name: "Eliminar regla" })).toBeVisible();
    for (const path of ["/pricing/default", "/settings", "/users/me/watermark"])
      expect(callsOf(seen, "GET", path)).toHaveLength(1);
  });

  test("the operator's tree has the same page", async ({ page }) => {
    await openSettings(page, OPERATOR, "/events/settings");
    await expect(watermarkCard(page).locator(".ant-card-extra .ant-tag")).toHaveText("Sin marca");
    await expect(watermarkCard(page)).toContainText("Sube una imagen para verla aquí");
    await expect(priceCard(page).getByRole("button", { name: "Crear regla" })).toBeVisible();
    await page.getByRole("button", { name: "Volver" }).click();
    await expect(page).toHaveURL("/events");
  });

  test("a failed settings load says so and leaves the number empty", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/settings", { status: 500, json: { error: "caído" } });
    await page.goto("/admin/events/settings");
    await expect(toast(page, "Error al cargar configuración")).toBeVisible();
    await expect(generalCard(page).getByLabel("Número de WhatsApp (para checkout)")).toHaveValue("");
  });

  test("a failed watermark load shows the defaults and keeps both saves disabled", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/users/me/watermark", { status: 500, json: { error: "caído" } });
    await page.goto("/admin/events/settings");
    await expect(toast(page, "Error al cargar la marca de agua")).toBeVisible();
    await expect(watermarkCard(page).locator(".ant-card-extra .ant-tag")).toHaveText("Sin marca");
    await expect(watermarkCard(page).getByText("Opacidad: 50%")).toBeVisible();
    await expect(saveWatermark(page)).toBeDisabled();
    await expect(saveGeneral(page)).toBeDisabled();
  });
});

test.describe("the preview", () => {
  test("a pattern with a gap draws the measured image in a padded tile", async ({ page }) => {
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/users/me/watermark", {
      status: 200,
      json: stored({ watermarkRepetition: "tiled", watermarkGap: 25, watermarkPosition: "tile", watermarkSize: 70 }),
    });
    await page.goto("/admin/events/settings");
    await expect(watermarkCard(page).getByText("Tamaño: 70% de la altura")).toBeVisible();
    await expect(watermarkCard(page).getByText("Hueco del patrón: 25%", { exact: true })).toBeVisible();
    await expect(watermarkCard(page)).toContainText(
      "En modo patrón la marca se repite por toda la foto, así que no aplica una posición concreta.",
    );
    await expect(watermarkCard(page).locator(".watermark-positions .ant-segmented-item-selected")).toHaveCount(0);
    await expect.poll(async () => (await layerStyle(page)).image).toMatch(/^url\("data:image\/svg\+xml;charset=utf-8,/);
    const style = await layerStyle(page);
    expect(style).toMatchObject({ repeat: "repeat", position: "center center", size: "auto 62.5%" });
    // The seeded image is 240 × 80: a tile 1000 wide, 333.3 high, with the image 800 wide inside.
    const svg = decodeURIComponent(
      style.image.replace(/^url\("data:image\/svg\+xml;charset=utf-8,/, "").replace(/"\)$/, ""),
    );
    expect(svg).toMatch(/<svg xmlns="http:\/\/www.w3.org\/2000\/svg" width="1000" height="333.333/);
    expect(svg).toMatch(/<image href="data:image\/png;base64,[^"]+" x="100" y="33.333\d*" width="800" height="266.666/);
  });

  test("a measurement counts only for its image: a new image shows plainly until it is measured", async ({ page }) => {
    const other = `${backendUrl()}/media/med-cover-maraton/portada-maraton.png`;
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/users/me/watermark", {
      status: 200,
      json: stored({ watermarkRepetition: "tiled", watermarkGap: 25 }),
    });
    await answerApi(page, "POST", "/users/me/watermark-image", {
      status: 200,
      json: stored({ watermarkImageUrl: other, watermarkRepetition: "tiled", watermarkGap: 25 }),
    });
    // The second image never arrives: its measurement never ends.
    await page.route(other, () => undefined);
    await page.goto("/admin/events/settings");
    await expect.poll(async () => (await layerStyle(page)).image).toMatch(/^url\("data:image\/svg/);
    await watermarkCard(page)
      .locator("input[type=file]")
      .setInputFiles({ name: "nueva.png", mimeType: "image/png", buffer: PNG });
    await expect(toast(page, "Marca de agua subida")).toBeVisible();
    expect(await layerStyle(page)).toMatchObject({ image: `url("${other}")`, size: "auto 22%" });
  });

  test("an image address with quotes and brackets stays one CSS value", async ({ page }) => {
    const odd = `${backendUrl()}/media/x/a")b(c.png`;
    await signedInAs(page, PHOTOGRAPHER);
    await answerApi(page, "GET", "/users/me/watermark", { status: 200, json: stored({ watermarkImageUrl: odd }) });
    await page.goto("/admin/events/settings");
    await expect(layer(page)).toBeAttached();
    expect((await layerStyle(page)).image).toBe(`url("${odd.replace('"', '\\"')}")`);
  });
});

test.describe("changing the watermark", () => {
  test.describe.configure({ mode: "serial" });

  test("choosing the pattern over a stored «tile» position stores bottom-right; both saves send the five values", async ({
    page,
  }) => {
    await answerApi(page, "GET", "/users/me/watermark", {
      status: 200,
      json: stored({ watermarkImageUrl: null, watermarkPosition: "tile", watermarkOpacity: 35 }),
    });
    const seen = recordCalls(page);
    await openSettings(page, EXEMPT);
    await expect(watermarkCard(page).locator(".watermark-positions .ant-segmented-item-selected")).toHaveCount(0);
    await watermarkCard(page).getByText("Patrón (repetida)").click();
    await expect(watermarkCard(page).getByText("Hueco del patrón: 0%", { exact: true })).toBeVisible();
    await saveWatermark(page).click();
    await expect(toast(page, "Configuración guardada")).toBeVisible();
    await watermarkCard(page).getByText("Una sola vez").click();
    await expect(watermarkCard(page).locator(".watermark-positions .ant-segmented-item-selected")).toHaveText(
      "Inferior der.",
    );
    await saveGeneral(page).click();
    await expect(toast(page, "Configuración guardada")).toHaveCount(2);
    expect(callsOf(seen, "PATCH", "/users/me/watermark").map((c) => c.body)).toEqual([
      {
        watermarkOpacity: 35,
        watermarkSize: 22,
        watermarkGap: 0,
        watermarkPosition: "bottom-right",
        watermarkRepetition: "tiled",
      },
      {
        watermarkOpacity: 35,
        watermarkSize: 22,
        watermarkGap: 0,
        watermarkPosition: "bottom-right",
        watermarkRepetition: "single",
      },
    ]);
  });

  test("a refused save keeps the values and shows the page's own text", async ({ page }) => {
    await answerApi(page, "PATCH", "/users/me/watermark", { status: 400, json: { error: "Valor no válido" } });
    await openSettings(page, EXEMPT);
    await watermarkCard(page).getByText("Patrón (repetida)").click();
    await saveWatermark(page).click();
    await expect(toast(page, "Error al guardar")).toBeVisible();
    await expect(toast(page, "Valor no válido")).toHaveCount(0);
    await expect(watermarkCard(page).locator(".ant-segmented-item-selected").first()).toHaveText("Patrón (repetida)");
  });

  test("uploading replaces moved sliders with the stored values; removing asks first", async ({ page }) => {
    const seen = recordCalls(page);
    await openSettings(page, EXEMPT);
    await expect(watermarkCard(page)).toContainText("Sube una imagen para verla aquí");
    const opacityLabel = watermarkCard(page).getByText(/^Opacidad: \d+%$/);
    const storedOpacity = await opacityLabel.textContent();
    await watermarkCard(page)
      .locator(".ant-slider")
      .first()
      .click({ position: { x: 2, y: 5 } });
    await expect(opacityLabel).toHaveText("Opacidad: 0%");
    await watermarkCard(page)
      .locator("input[type=file]")
      .setInputFiles({ name: "marca.png", mimeType: "image/png", buffer: PNG });
    await expect(toast(page, "Marca de agua subida")).toBeVisible();
    await expect(opacityLabel).toHaveText(storedOpacity!);
    await expect(watermarkCard(page).locator(".ant-card-extra .ant-tag")).toHaveText("Configurada");
    await expect(layer(page)).toBeAttached();
    const upload = callsOf(seen, "POST", "/users/me/watermark-image")[0];
    expect(upload.headers["authorization"]).toMatch(/^Bearer at_/);
    expect(upload.headers["content-type"]).toMatch(/^multipart\/form-data; boundary=/);
    expect(upload.headers["cookie"]).toBeUndefined();

    await watermarkCard(page).getByRole("button", { name: "Eliminar" }).click();
    const bubble = page.locator(".ant-popconfirm").filter({ hasText: "¿Eliminar la marca de agua?" });
    await expect(bubble).toContainText("Tus fotos se mostrarán sin marca hasta que subas otra.");
    await pressInBubble(bubble, "Eliminar");
    await expect(toast(page, "Marca de agua eliminada")).toBeVisible();
    await expect(watermarkCard(page).locator(".ant-card-extra .ant-tag")).toHaveText("Sin marca");
    await expect(watermarkCard(page).getByRole("button", { name: "Subir imagen" })).toBeVisible();
  });

  for (const [name, answer, text] of [
    ["a body that is not JSON", { status: 413, body: "<html>Too large</html>" }, "Error 413"],
    [
      "the service's words",
      { status: 400, json: { error: "El archivo no es una imagen" } },
      "El archivo no es una imagen",
    ],
  ] as const) {
    test(`a refused upload with ${name} says "${text}"`, async ({ page }) => {
      await answerApi(page, "POST", "/users/me/watermark-image", answer);
      await openSettings(page, EXEMPT);
      await watermarkCard(page)
        .locator("input[type=file]")
        .setInputFiles({ name: "marca.png", mimeType: "image/png", buffer: PNG });
      await expect(toast(page, text)).toBeVisible();
      await expect(watermarkCard(page).locator(".ant-card-extra .ant-tag")).toHaveText("Sin marca");
    });
  }

  test("after the session was renewed, the upload carries the renewed token, not the stored one", async ({ page }) => {
    const tokens = await tokensFor(EXEMPT.email, EXEMPT.password);
    await storeSession(page, tokens);
    await expireTokenOnce(page, "GET", "/settings");
    const seen = recordCalls(page);
    await page.goto("/admin/events/settings");
    await expect(generalCard(page).getByLabel("Número de WhatsApp (para checkout)")).toBeVisible();
    await expect.poll(() => callsOf(seen, "GET", "/settings").length).toBe(2);
    const renewed = callsOf(seen, "GET", "/settings")[1].headers["authorization"];
    expect(renewed).not.toBe(`Bearer ${tokens.auth}`);
    await watermarkCard(page)
      .locator("input[type=file]")
      .setInputFiles({ name: "marca.png", mimeType: "image/png", buffer: PNG });
    await expect(toast(page, "Marca de agua subida")).toBeVisible();
    expect(callsOf(seen, "POST", "/users/me/watermark-image")[0].headers["authorization"]).toBe(renewed);
    expect(await page.evaluate(() => localStorage.getItem("auth_token"))).toBe(tokens.auth);
    await watermarkCard(page).getByRole("button", { name: "Eliminar" }).click();
    await pressInBubble(page.locator(".ant-popconfirm"), "Eliminar");
    await expect(toast(page, "Marca de agua eliminada")).toBeVisible();
  });
});

test.describe("the default price", () => {
  test.describe.configure({ mode: "serial" });

  test("creates the own default rule, saves it and deletes it", async ({ page }) => {
    const seen = recordCalls(page);
    await openWithPriceLoaded(page, EXEMPT);
    const price = priceCard(page).getByLabel("Precio por foto");
    await expect(price).toHaveValue("10.00");
    await expect(priceCard(page).getByRole("button", { name: "Eliminar regla" })).toHaveCount(0);
    await price.fill("7.5");
    await priceCard(page).getByRole("button", { name: "Crear regla" }).click();
    await expect(toast(page, "Precio por defecto creado")).toBeVisible();
    await expect(priceCard(page).getByRole("button", { name: "Eliminar regla" })).toBeVisible();
    await priceCard(page).getByRole("button", { name: "Añadir descuento" }).click();
    await priceCard(page).getByRole("button", { name: "Guardar" }).click();
    await expect(toast(page, "Precio por defecto guardado")).toBeVisible();
    await priceCard(page).getByRole("button", { name: "Eliminar regla" }).click();
    const bubble = page.locator(".ant-popconfirm").filter({ hasText: "¿Eliminar esta regla?" });
    await expect(bubble).toContainText(
      "Tus eventos sin regla propia pasan al precio por defecto de la plataforma hasta que crees el tuyo.",
    );
    await pressInBubble(bubble, "Eliminar");
    await expect(toast(page, "Regla por defecto eliminada")).toBeVisible();
    await expect(price).toHaveValue("10.00");
    await expect(priceCard(page).getByRole("button", { name: "Crear regla" })).toBeVisible();
    const writes = seen.filter((c) => c.path.startsWith("/pricing") && c.method !== "GET");
    expect(writes.map((c) => [c.method, c.body])).toEqual([
      ["POST", { eventId: null, basePrice: 7.5, tiers: [], isActive: true }],
      ["PATCH", { basePrice: 7.5, tiers: [{ minQty: 5, discountPct: 10 }], isActive: true }],
      ["DELETE", null],
    ]);
  });

  test("after a created rule's reload fails, another press saves that rule instead of creating a second", async ({
    page,
  }) => {
    let priceLoads = 0;
    await page.route(apiPath("/pricing/default"), async (route) => {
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
    await openSettings(page, EXEMPT);
    await priceCard(page).getByRole("button", { name: "Crear regla" }).click();
    await expect(toast(page, "Precio por defecto creado")).toBeVisible();
    await expect(priceCard(page).getByRole("button", { name: "Crear regla" })).toBeVisible();
    await priceCard(page).getByRole("button", { name: "Crear regla" }).click();
    await expect(toast(page, "Precio por defecto guardado")).toBeVisible();
    await expect(priceCard(page).getByRole("button", { name: "Eliminar regla" })).toBeVisible();
    expect(callsOf(seen, "POST", "/pricing")).toHaveLength(1);
    expect(callsOf(seen, "PATCH", /^\/pricing\//)).toHaveLength(1);

    // The account's next case starts without a rule of its own.
    await priceCard(page).getByRole("button", { name: "Eliminar regla" }).click();
    await pressInBubble(page.locator(".ant-popconfirm"), "Eliminar");
    await expect(toast(page, "Regla por defecto eliminada")).toBeVisible();
  });

  test("a refused save shows the service's words and keeps the edit", async ({ page }) => {
    await answerApi(page, "POST", "/pricing", { status: 409, json: { error: "Ya tienes un precio por defecto" } });
    await openWithPriceLoaded(page, EXEMPT);
    await priceCard(page).getByLabel("Precio por foto").fill("4");
    await priceCard(page).getByRole("button", { name: "Crear regla" }).click();
    await expect(toast(page, "Ya tienes un precio por defecto")).toBeVisible();
    await expect(priceCard(page).getByLabel("Precio por foto")).toHaveValue("4.00");
  });

  test("before the default price answers, the editor offers a new rule of 10", async ({ page }) => {
    const held = await holdApi(page, "GET", "/pricing/default");
    await openSettings(page);
    await held.arrival;
    await expect(priceCard(page).getByLabel("Precio por foto")).toHaveValue("10.00");
    await expect(priceCard(page).getByRole("button", { name: "Crear regla" })).toBeVisible();
    held.release();
    await expect(priceCard(page).getByLabel("Precio por foto")).toHaveValue("9.50");
  });
});
