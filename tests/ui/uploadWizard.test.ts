import type { Page } from "@playwright/test";
import { answerApi, backendUrl, expect, pageUrl, test, toast, watchApi } from "./support/fixtures";
import { hostCalls } from "./support/fakeHost";
import { holdApi } from "./support/heldApi";
import { expectFitsWindow } from "./support/screenFit";
import {
  FOLDER,
  FakeDisk,
  MARKER,
  entries,
  freshEvent,
  openAlbumRow,
  openWizardOnEventPage,
  type TestEvent,
} from "./support/uploadFixtures";
import { scaled } from "../waits";

const wizard = (page: Page) => page.locator(".ant-modal").filter({ hasText: "Subir fotos a" });
const currentStep = (page: Page) => wizard(page).locator(".ant-steps-item-process .ant-steps-item-title");
const closeMark = (page: Page) => wizard(page).locator(".ant-modal-close");
const footerClose = (page: Page) => wizard(page).getByRole("button", { name: "Cerrar" });
const failedStep = (page: Page) => wizard(page).locator(".ant-steps-item-error .ant-steps-item-title");
const discardQuestion = (page: Page) =>
  page.locator(".ant-modal-confirm").filter({ hasText: "¿Descartar esta subida?" });
const rows = (page: Page) => wizard(page).getByTestId("batch-item");

async function start(page: Page, disk = new FakeDisk(), event?: TestEvent) {
  const own = event ?? (await freshEvent());
  await disk.install(page);
  await openAlbumRow(page, own);
  await page.getByRole("button", { name: "Subir fotos" }).click();
  return { event: own, disk };
}

async function chooseFolder(page: Page) {
  await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
}

const callsOf = async (page: Page, name: string) =>
  (await hostCalls(page)).filter((c) => c.name === name).map((c) => c.args as Record<string, unknown>);

/** Every page of an album's photos answered 500, whatever the album. */
async function refuseAlbumPages(page: Page) {
  await page.route(
    (url) => url.origin === backendUrl() && /^\/api\/photos\/album\/[^/]+\/admin$/.test(url.pathname),
    (route) =>
      route.request().method() === "OPTIONS"
        ? route.fulfill({
            status: 204,
            headers: {
              "Access-Control-Allow-Origin": pageUrl(),
              "Access-Control-Allow-Credentials": "true",
              "Access-Control-Allow-Headers": "Authorization, Content-Type",
            },
          })
        : route.fulfill({
            status: 500,
            headers: { "Access-Control-Allow-Origin": pageUrl(), "Access-Control-Allow-Credentials": "true" },
            body: "",
          }),
  );
}

async function albumPhotos(event: TestEvent) {
  const response = await fetch(`${backendUrl()}/api/photos/album/${event.album.id}/admin?page=1&pageSize=100`, {
    headers: { Authorization: `Bearer ${event.token}` },
  });
  const page = (await response.json()) as { data: Array<{ filename: string; originalFilename: string }> };
  return page.data.map((p) => [p.filename, p.originalFilename]);
}

test.describe("a batch from folder to registration", () => {
  test("converts, marks the bib step, uploads in the listing's order, registers once and follows the recognition", async ({
    page,
  }) => {
    await page.clock.install();
    const disk = new FakeDisk();
    disk.listing = { json: entries("originales", "a.jpg", "B.WEBP", "c.png", "d.heic") };
    const api = watchApi(page);
    const { event } = await start(page, disk);

    await expect(wizard(page).locator(".ant-modal-title")).toHaveText('Subir fotos a "Fotos del evento"');
    await expect(wizard(page).locator(".ant-steps-item-title")).toHaveText([
      "Carpeta",
      "Convertir",
      "Dorsal",
      "Subir",
      "Registrar",
      "Análisis",
    ]);
    await expect(currentStep(page)).toHaveText("Carpeta");
    await expect(wizard(page).getByText("Elige la carpeta que contiene las fotos de este álbum.")).toBeVisible();
    await expect(wizard(page).getByRole("checkbox", { name: "Detectar dorsales" })).toBeChecked();

    await chooseFolder(page);
    await expect(wizard(page).getByText("Configura los dorsales del evento")).toBeVisible();
    await expect(currentStep(page)).toHaveText("Dorsal");
    expect(await callsOf(page, "list_local_photos")).toEqual([{ folder: FOLDER }]);
    expect(await callsOf(page, "convert_to_webp")).toEqual([
      { inputPath: `${FOLDER}/a.jpg`, outputDir: FOLDER },
      { inputPath: `${FOLDER}/c.png`, outputDir: FOLDER },
    ]);
    expect(await callsOf(page, "generate_thumbnail")).toEqual([{ inputPath: `${FOLDER}/B.WEBP`, outputDir: FOLDER }]);

    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    await expect(wizard(page).getByText("Analizando dorsales…")).toBeVisible();
    await expect(currentStep(page)).toHaveText("Análisis");

    const zone = { bunnyZone: "demo-zone", bunnyPassword: "demo-storage-password" };
    const album = `${event.bunnyFolder}/${event.album.folder}`;
    const uploads = await callsOf(page, "upload_to_bunny");
    expect(uploads.map((u) => [u.filePath, u.folder, u.filename])).toEqual([
      [`${FOLDER}/a.jpg`, album, "a.jpg"],
      [`${FOLDER}/webp/a.webp`, album, "a.webp"],
      [`${FOLDER}/webp/.thumbs/a.webp`, `${album}/.thumbs`, "a.webp"],
      [`${FOLDER}/B.WEBP`, album, "B.webp"],
      [`${FOLDER}/webp/.thumbs/B.webp`, `${album}/.thumbs`, "B.webp"],
      [`${FOLDER}/c.png`, album, "c.png"],
      [`${FOLDER}/webp/c.webp`, album, "c.webp"],
      [`${FOLDER}/webp/.thumbs/c.webp`, `${album}/.thumbs`, "c.webp"],
    ]);
    for (const upload of uploads) expect(upload).toMatchObject(zone);
    expect(await callsOf(page, "cleanup_conversions")).toEqual([{ folder: FOLDER }]);
    expect(await albumPhotos(event)).toEqual([
      ["a.webp", "a.jpg"],
      ["B.webp", "B.WEBP"],
      ["c.webp", "c.png"],
    ]);
    expect(api.filter((c) => c === "POST /photos/bulk")).toHaveLength(1);
    expect(api.filter((c) => c === `POST /events/${event.id}/dorsal-config`)).toHaveLength(1);
    await expect(page.getByTestId("uploaded")).toHaveText("1");

    // Recognition runs on the fake back end's own clock; the page asks every 8 s of its own.
    await expect(async () => {
      await page.clock.runFor(8_000);
      await expect(wizard(page).getByText('3 foto(s) añadidas a "Fotos del evento"')).toBeVisible({
        timeout: scaled(500),
      });
    }).toPass({ timeout: scaled(20_000) });
    await expect(wizard(page).getByText("Dorsales: 0 fotos con número · 3 sin número · 0 fallidas.")).toBeVisible();
    await expect(page.getByTestId("uploaded")).toHaveText("1");
  });

  test("without bib detection: no bib step, registered with detectDorsals false, no polling, no description", async ({
    page,
  }) => {
    const api = watchApi(page);
    const { event } = await start(page);
    await wizard(page).getByRole("checkbox", { name: "Detectar dorsales" }).uncheck();
    await chooseFolder(page);
    await expect(wizard(page).getByText('3 foto(s) añadidas a "Fotos del evento"')).toBeVisible();
    await expect(currentStep(page)).toHaveText("Análisis");
    await expect(wizard(page).locator(".ant-alert-description")).toHaveCount(0);
    expect(api.some((c) => c.includes("dorsal-config") && c.startsWith("POST"))).toBe(false);
    expect(api.some((c) => c.includes("ocr-status"))).toBe(false);
    const calls = (await (
      await fetch(`${backendUrl()}/__control/calls?method=POST&path=/photos/bulk`)
    ).json()) as Array<{ body: { eventId: string; detectDorsals: boolean } }>;
    expect(calls.find((c) => c.body.eventId === event.id)?.body.detectDorsals).toBe(false);

    // Reopening starts at the folder again, with the photographer's choice kept.
    await footerClose(page).click();
    await page.getByRole("button", { name: "Subir fotos" }).click();
    await expect(currentStep(page)).toHaveText("Carpeta");
    await expect(wizard(page).getByRole("checkbox", { name: "Detectar dorsales" })).not.toBeChecked();
  });
});

test.describe("what stops a batch", () => {
  const settingsOf = (zone: string, password: string) => ({
    status: 200,
    json: { bunnyStorageZone: zone, bunnyStoragePassword: password, bunnyStorageEndpoint: "", whatsappNumber: "" },
  });

  // Each case: how it is arranged, the text, the step marked as failed, and whether conversions ran (then closing asks
  // first, and the conversion folder is removed once the wizard closes).
  const cases: Array<[string, (disk: FakeDisk, page: Page) => Promise<void> | void, string, string, boolean]> = [
    [
      "the listing fails",
      (d) => void (d.listing = { status: 400, json: "Not a directory: /fotos/carrera" }),
      "No se pudo leer la carpeta: Not a directory: /fotos/carrera",
      "Carpeta",
      false,
    ],
    [
      "the settings have no zone",
      (_d, p) => answerApi(p, "GET", "/settings", settingsOf("", "pw")),
      "No se pudo leer la configuración de subida. Inténtalo más tarde.",
      "Convertir",
      false,
    ],
    [
      "the settings have no password",
      (_d, p) => answerApi(p, "GET", "/settings", settingsOf("zone", "")),
      "No se pudo leer la configuración de subida. Inténtalo más tarde.",
      "Convertir",
      false,
    ],
    [
      "the settings cannot be read",
      (_d, p) => answerApi(p, "GET", "/settings", { status: 500 }),
      "No se pudo leer la configuración de subida. Inténtalo más tarde.",
      "Convertir",
      false,
    ],
    [
      "the album's photos cannot be read",
      (_d, p) => refuseAlbumPages(p),
      "No se pudieron cargar las fotos del álbum",
      "Carpeta",
      false,
    ],
    [
      "a conversion answers its failure",
      (d) =>
        void (d.conversion = () => ({
          json: { success: false, output_path: "", thumb_path: "", error: "ImageMagick error: corrupt" },
        })),
      "No se pudo convertir a.jpg: ImageMagick error: corrupt",
      "Convertir",
      true,
    ],
    [
      "a conversion fails without a text",
      (d) => void (d.conversion = () => ({ json: { success: false, output_path: "", thumb_path: "", error: null } })),
      "No se pudo convertir a.jpg: error desconocido",
      "Convertir",
      true,
    ],
    [
      "a conversion is rejected",
      (d) =>
        void (d.conversion = () => ({
          status: 400,
          json: "Failed to create webp directory: Permission denied (os error 13)",
        })),
      "No se pudo convertir a.jpg: Failed to create webp directory: Permission denied (os error 13)",
      "Convertir",
      true,
    ],
    [
      "a source's upload is refused",
      (d) =>
        void (d.upload = (u) =>
          u.filename === "b.png" ? { status: 400, json: "Bunny upload failed (401 Unauthorized): {}" } : { json: "" }),
      "No se pudo subir b.png: Bunny upload failed (401 Unauthorized): {}",
      "Subir",
      true,
    ],
    [
      "a WebP copy's upload fails",
      (d) =>
        void (d.upload = (u) =>
          u.filename === "c.webp"
            ? { status: 400, json: "Failed to upload to Bunny: error sending request" }
            : { json: "" }),
      "No se pudo subir c.webp: Failed to upload to Bunny: error sending request",
      "Subir",
      true,
    ],
    [
      "the registration is refused with words",
      (_d, p) =>
        answerApi(p, "POST", "/photos/bulk", { status: 403, json: { error: "Sin cuota", code: "QUOTA_EXCEEDED" } }),
      "Sin cuota",
      "Registrar",
      true,
    ],
    [
      "the registration fails without words",
      (_d, p) => answerApi(p, "POST", "/photos/bulk", { status: 502, body: "Bad gateway" }),
      "No se pudieron registrar las fotos",
      "Registrar",
      true,
    ],
    [
      "two photos would share one stored name",
      (d) => void (d.listing = { json: entries("IMG_1.jpg", "b.jpg", "img_1.webp") }),
      "Hay dos fotos con el mismo nombre: IMG_1.jpg y img_1.webp. Cambia el nombre de una y vuelve a intentarlo.",
      "Carpeta",
      false,
    ],
    [
      "a name the gallery refuses",
      (d) => void (d.listing = { json: entries("a.jpg", "back\\slash.jpg", "c.png") }),
      "El nombre de back\\slash.jpg no es válido para la galería: quita «\\» y vuelve a intentarlo.",
      "Carpeta",
      false,
    ],
    [
      "the folder already holds the photographer's own webp folder",
      (d) => void (d.conversionFolder = { files: ["notas.txt"], marker: null }),
      "La carpeta ya tiene una subcarpeta «webp». Cámbiale el nombre o muévela y vuelve a intentarlo.",
      "Carpeta",
      false,
    ],
  ];

  for (const [what, arrange, text, failedTitle, converted] of cases) {
    test(`${what}: step "error" with its text, the failed step marked`, async ({ page }) => {
      const disk = new FakeDisk();
      await arrange(disk, page);
      await start(page, disk);
      await wizard(page).getByRole("checkbox", { name: "Detectar dorsales" }).uncheck();
      await chooseFolder(page);
      await expect(wizard(page).locator(".ant-alert-error .ant-alert-title")).toHaveText("La subida se interrumpió");
      await expect(wizard(page).locator(".ant-alert-error .ant-alert-description")).toHaveText(text);
      await expect(failedStep(page)).toHaveText(failedTitle);
      await expect(wizard(page).locator(".ant-steps-item-finish .ant-steps-item-title")).not.toContainText([
        failedTitle,
      ]);
      await expect(wizard(page).getByRole("button", { name: "Reintentar" })).toHaveCount(converted ? 1 : 0);
      await expect(page.getByTestId("uploaded")).toHaveText("0");
      expect(await callsOf(page, "cleanup_conversions")).toEqual([]);
      await footerClose(page).click();
      if (converted) {
        // Work would be lost: "Cerrar" asks, and "Descartar" closes and removes what the batch wrote.
        await expect(discardQuestion(page)).toBeVisible();
        await discardQuestion(page).getByRole("button", { name: "Descartar" }).click();
      }
      await expect(wizard(page)).toBeHidden();
      await expect.poll(() => callsOf(page, "cleanup_conversions")).toEqual(converted ? [{ folder: FOLDER }] : []);
      await expect.poll(() => disk.conversionFolder?.marker ?? null).toBeNull();
    });
  }

  const refusedBeforeConverting: Array<[string, (disk: FakeDisk) => void]> = [
    ["two photos with one stored name", (d) => void (d.listing = { json: entries("a.jpg", "a.png") })],
    ["a name with a back slash", (d) => void (d.listing = { json: entries("a.jpg", "x\\y.webp") })],
    [
      "a webp folder without the marker",
      (d) => void (d.conversionFolder = { files: ["notas.txt", ".thumbs/mia.webp"], marker: null }),
    ],
  ];

  for (const [what, arrange] of refusedBeforeConverting) {
    test(`no conversion starts for a folder refused for ${what}, and its files stay`, async ({ page }) => {
      const disk = new FakeDisk();
      arrange(disk);
      const own = disk.conversionFolder && structuredClone(disk.conversionFolder);
      await start(page, disk);
      await chooseFolder(page);
      await expect(wizard(page).locator(".ant-alert-error")).toBeVisible();
      expect(await callsOf(page, "convert_to_webp")).toEqual([]);
      expect(await callsOf(page, "generate_thumbnail")).toEqual([]);
      await footerClose(page).click();
      expect(await callsOf(page, "cleanup_conversions")).toEqual([]);
      expect(disk.conversionFolder).toEqual(own);
    });
  }

  test("a webp folder this program left behind is emptied of what its marker lists, then reused", async ({ page }) => {
    const disk = new FakeDisk();
    disk.conversionFolder = {
      files: ["viejo.webp", ".thumbs/viejo.webp", "notas.txt"],
      marker: ["viejo.webp", ".thumbs/viejo.webp"],
    };
    await start(page, disk);
    await wizard(page).getByRole("checkbox", { name: "Detectar dorsales" }).uncheck();
    await chooseFolder(page);
    await expect(wizard(page).getByText('3 foto(s) añadidas a "Fotos del evento"')).toBeVisible();
    const calls = (await hostCalls(page)).map((c) => c.name);
    const firstConversion = calls.findIndex((name) => name === "convert_to_webp" || name === "generate_thumbnail");
    expect(calls.slice(0, firstConversion)).toEqual([
      "plugin:dialog|open",
      "list_local_photos",
      "read_local_file",
      "cleanup_conversions",
    ]);
    expect(await callsOf(page, "read_local_file")).toEqual([{ path: `${FOLDER}/webp/${MARKER}` }]);
    expect(await callsOf(page, "cleanup_conversions")).toEqual([{ folder: FOLDER }, { folder: FOLDER }]);
    // Only the photographer's own file is left once the batch has cleaned up after itself.
    expect(disk.conversionFolder).toEqual({ files: ["notas.txt"], marker: null });
  });

  const toasts: Array<
    [string, (disk: FakeDisk) => void, Partial<{ eventId: string; eventFolder: string }>, string | null, string]
  > = [
    [
      "an event without its id",
      () => undefined,
      { eventId: "" },
      "No se pudo leer la carpeta del evento en el servidor. Recarga la pantalla.",
      "ant-message-error",
    ],
    [
      "an event without its folder",
      () => undefined,
      { eventFolder: "" },
      "No se pudo leer la carpeta del evento en el servidor. Recarga la pantalla.",
      "ant-message-error",
    ],
    [
      "a picker that fails",
      (d) => void (d.picked = { status: 400, json: "Command plugin:dialog|open not allowed by ACL" }),
      {},
      "No se pudo abrir el selector de carpetas: Command plugin:dialog|open not allowed by ACL",
      "ant-message-error",
    ],
    ["a cancelled picker", (d) => void (d.picked = { json: null }), {}, null, ""],
    [
      "a folder of sub-folders and HEIC files",
      (d) => void (d.listing = { json: entries("Meta", "x.heic") }),
      {},
      "La carpeta no contiene fotos (jpg, png o webp).",
      "ant-message-info",
    ],
  ];

  for (const [what, arrange, props, text, kind] of toasts) {
    test(`${what}: ${text ? "a toast" : "nothing"}, and the step stays "carpeta"`, async ({ page }) => {
      const disk = new FakeDisk();
      arrange(disk);
      const event = await freshEvent();
      await disk.install(page);
      await openAlbumRow(page, event, props);
      await page.getByRole("button", { name: "Subir fotos" }).click();
      await chooseFolder(page);
      if (text) await expect(toast(page, text).locator(`.${kind}`)).toBeVisible();
      else await expect.poll(async () => (await callsOf(page, "plugin:dialog|open")).length).toBe(1);
      await expect(currentStep(page)).toHaveText("Carpeta");
      await expect(wizard(page).getByRole("button", { name: "Elegir carpeta" })).toBeVisible();
      expect(await callsOf(page, "convert_to_webp")).toEqual([]);
      if (props.eventId !== undefined || props.eventFolder !== undefined)
        expect(await callsOf(page, "plugin:dialog|open")).toEqual([]);
    });
  }
});

test.describe("failures only logged", () => {
  test("a WebP source's thumbnail, a thumbnail's upload, the clean-up and a recognition poll go to the console", async ({
    page,
  }) => {
    await page.clock.install();
    const warnings: string[][] = [];
    page.on("console", async (message) => {
      if (message.type() === "warning")
        warnings.push(await Promise.all(message.args().map((a) => a.jsonValue().then(String))));
    });
    const disk = new FakeDisk();
    disk.listing = { json: entries("a.jpg", "b.webp") };
    disk.thumbnail = () => ({ status: 400, json: "ImageMagick error: no thumb" });
    disk.upload = (u) =>
      u.folder.endsWith(".thumbs")
        ? { status: 400, json: "Bunny upload failed (500 Internal Server Error): x" }
        : { json: "" };
    disk.cleanup = { status: 400, json: "Failed to delete the webp folder: busy" };
    const { event } = await start(page, disk);
    await answerApi(page, "GET", `/events/${event.id}/ocr-status`, { status: 500, json: { error: "caído" } });
    await chooseFolder(page);
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    await expect(wizard(page).getByText("Analizando dorsales…")).toBeVisible();
    await expect.poll(() => warnings.length).toBeGreaterThanOrEqual(4);
    // The first two come from conversion and upload, which overlap; the clean-up's follows the registration.
    expect(warnings.slice(0, 2).sort()).toEqual([
      ["No se pudo generar la miniatura de b.webp: ImageMagick error: no thumb"],
      ["No se pudo subir la miniatura de a.jpg: Bunny upload failed (500 Internal Server Error): x"],
    ]);
    expect(warnings[2]).toEqual([
      "No se pudo eliminar la carpeta de conversiones: Failed to delete the webp folder: busy",
    ]);
    expect(warnings[3][0]).toBe("No se pudo consultar el progreso del OCR:");
    expect(warnings[3]).toHaveLength(2);
    // The photo without a thumbnail is still stored; nothing of it went to ".thumbs".
    const uploads = await callsOf(page, "upload_to_bunny");
    expect(uploads.map((u) => u.filename)).toEqual(["a.jpg", "a.webp", "a.webp", "b.webp"]);
    await expect(page.getByTestId("uploaded")).toHaveText("1");
    // Polling goes on after a failure.
    await page.clock.runFor(8_000);
    await expect
      .poll(() => warnings.filter((w) => w[0] === "No se pudo consultar el progreso del OCR:").length)
      .toBe(2);
  });
});

function gate<T>() {
  let open!: (value: T) => void;
  const promise = new Promise<T>((resolve) => (open = resolve));
  return { promise, open };
}

test.describe("steps and close rules", () => {
  test("the current title and whether the dialog can be closed, step by step", async ({ page }) => {
    // Two conversions at once, whatever this machine's cores.
    await page.addInitScript(() => Object.defineProperty(navigator, "hardwareConcurrency", { get: () => 2 }));
    const disk = new FakeDisk();
    disk.holdConversions = true;
    const uploads = gate<void>();
    disk.upload = () => uploads.promise.then(() => ({ json: "" }));
    const { event } = await start(page, disk);
    const bulk = await holdApi(page, "POST", "/photos/bulk");

    const expectClosable = async (closable: boolean) => {
      await expect(closeMark(page)).toHaveCount(closable ? 1 : 0);
      await expect(footerClose(page)).toHaveCount(closable ? 1 : 0);
    };
    const escapeAndClickOutsideKeepIt = async () => {
      await page.keyboard.press("Escape");
      await page.mouse.click(5, 5);
      await expect(wizard(page)).toBeVisible();
    };

    await expectClosable(true);
    await chooseFolder(page);
    await expect(currentStep(page)).toHaveText("Convertir");
    await expect(wizard(page).getByText("Convirtiendo a webp…")).toBeVisible();
    await expect(wizard(page).getByText("0 de 3 fotos")).toBeVisible();
    await expect(wizard(page).getByText("Preparadas 0 de 3")).toBeVisible();
    await expectClosable(false);
    await escapeAndClickOutsideKeepIt();
    await expect.poll(() => disk.converting()).toEqual(["a.jpg", "b.png"]);
    await expect(rows(page)).toHaveText(["a.jpgconvirtiendo", "b.pngconvirtiendo", "c.webpen cola"]);
    disk.release("b.png");
    // b and c are ready but wait for a: photos are stored in order. The bar counts their conversions (2 of 6).
    await expect(rows(page)).toHaveText(["a.jpgconvirtiendo", "b.pngpreparada", "c.webppreparada"]);
    await expect(wizard(page).getByText("Preparadas 2 de 3")).toBeVisible();
    await expect(wizard(page).locator(".ant-progress-indicator")).toHaveText("33%");
    await expect(page).toHaveTitle("33 % · Brisalen");
    expect(await callsOf(page, "upload_to_bunny")).toEqual([]);
    disk.release("a.jpg");

    // Conversion is over: the bib step, while a's upload already runs.
    await expect(currentStep(page)).toHaveText("Dorsal");
    await expect.poll(async () => (await callsOf(page, "upload_to_bunny")).map((u) => u.filename)).toEqual(["a.jpg"]);
    await expectClosable(true);
    await page.mouse.click(5, 5);
    await expect(wizard(page)).toBeVisible();
    await expect(page).toHaveTitle("50 % · Brisalen");
    await wizard(page).getByRole("button", { name: "Continuar" }).click();

    await expect(currentStep(page)).toHaveText("Subir");
    await expect(wizard(page).getByText("Subiendo fotos…")).toBeVisible();
    await expect(rows(page)).toHaveText(["a.jpgsubiendo", "b.pngpreparada", "c.webppreparada"]);
    await expect(wizard(page).getByText("Preparadas")).toHaveCount(0);
    await expectClosable(false);
    await escapeAndClickOutsideKeepIt();
    uploads.open();

    await expect(currentStep(page)).toHaveText("Registrar");
    await expect(wizard(page).getByText("Registrando fotos…")).toBeVisible();
    await expect(wizard(page).getByText("3 de 3 fotos")).toBeVisible();
    await expect(wizard(page).locator(".ant-progress-indicator")).toHaveText("100%");
    await expect(page).toHaveTitle("100 % · Brisalen");
    await expectClosable(false);
    await escapeAndClickOutsideKeepIt();
    await expect.poll(() => bulk.waiting()).toBe(1);
    bulk.answer();

    await expect(currentStep(page)).toHaveText("Análisis");
    await expect(page).toHaveTitle("Brisalen");
    await expectClosable(true);
    await wizard(page).getByRole("button", { name: "Dejar en segundo plano" }).click();
    await expect(
      wizard(page).getByText("Los dorsales se reconocen solos y aparecerán en la galería en unos minutos."),
    ).toBeVisible();
    await expectClosable(true);
    await page.keyboard.press("Escape");
    await expect(wizard(page)).toBeHidden();
    expect(event.id).toBeTruthy();
  });

  test('the close mark, "Cerrar" and Escape each close step "carpeta"', async ({ page }) => {
    await start(page);
    for (const close of [
      () => closeMark(page).click(),
      () => footerClose(page).click(),
      () => page.keyboard.press("Escape"),
    ]) {
      await close();
      await expect(wizard(page)).toBeHidden();
      await page.getByRole("button", { name: "Subir fotos" }).click();
      await expect(wizard(page)).toBeVisible();
    }
  });

  test('closing in step "dorsal" asks first; "Descartar" removes the conversion folder and registers nothing', async ({
    page,
  }) => {
    const api = watchApi(page);
    const { disk } = await start(page);
    await chooseFolder(page);
    await expect(currentStep(page)).toHaveText("Dorsal");
    for (const close of [
      () => closeMark(page).click(),
      () => footerClose(page).click(),
      () => page.keyboard.press("Escape"),
    ]) {
      await close();
      await expect(discardQuestion(page)).toBeVisible();
      await expect(discardQuestion(page)).toContainText("Se perderán las fotos preparadas y las placas marcadas.");
      // The default keeps everything as it was.
      await expect(discardQuestion(page).getByRole("button", { name: "Seguir con la subida" })).toBeFocused();
      await page.keyboard.press("Enter");
      await expect(discardQuestion(page)).toBeHidden();
      await expect(currentStep(page)).toHaveText("Dorsal");
    }
    expect(await callsOf(page, "cleanup_conversions")).toEqual([]);
    await closeMark(page).click();
    await discardQuestion(page).getByRole("button", { name: "Descartar" }).click();
    await expect(wizard(page)).toBeHidden();
    await expect.poll(() => callsOf(page, "cleanup_conversions")).toEqual([{ folder: FOLDER }]);
    expect(disk.conversionFolder).toBeNull();
    expect(api.filter((c) => c === "POST /photos/bulk")).toEqual([]);
    await expect(page).toHaveTitle("Brisalen");
  });
});

test.describe("recognition progress", () => {
  const ocr = (
    counts: Partial<Record<"total" | "done" | "failed" | "processing" | "pending", number>>,
    photos?: unknown[],
  ) => ({
    status: 200,
    json: {
      complete: false,
      total: 0,
      done: 0,
      failed: 0,
      processing: 0,
      pending: 0,
      ...counts,
      ...(photos ? { complete: true, photos } : {}),
    },
  });

  async function toAnalysis(page: Page) {
    await page.clock.install();
    const { event } = await start(page);
    const status = await holdApi(page, "GET", `/events/${event.id}/ocr-status`);
    await chooseFolder(page);
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    await expect(currentStep(page)).toHaveText("Análisis");
    await expect.poll(() => status.arrivals()).toBe(1);
    return status;
  }

  test("asks at once and every 8 s, each on time, until an answer is complete", async ({ page }) => {
    const status = await toAnalysis(page);
    // The page's clock stops a moment (well under 2.5 s) after the first request.
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1_000);
    await expect(wizard(page).getByText("Esperando al contenedor de análisis…")).toBeVisible();
    status.answer(ocr({ total: 8, done: 3, processing: 2, pending: 3 }));
    await expect(wizard(page).getByText("3 de 8 fotos analizadas · 2 en curso, 3 en cola")).toBeVisible();
    await expect(wizard(page).locator(".ant-progress-indicator")).toHaveText("38%");

    await page.clock.runFor(5_500);
    expect(status.arrivals()).toBe(1);
    await page.clock.runFor(2_500);
    await expect.poll(() => status.arrivals()).toBe(2);
    // The next request goes out on time although this one has not answered.
    await page.clock.runFor(8_000);
    await expect.poll(() => status.arrivals()).toBe(3);
    status.answer(ocr({ total: 8, done: 5, failed: 1, pending: 2 }));
    await expect(wizard(page).getByText("6 de 8 fotos analizadas · 0 en curso, 2 en cola · 1 fallidas")).toBeVisible();
    status.answer(
      ocr({ total: 3, done: 2, failed: 1 }, [
        { dorsalNumbers: ["101"], ocrStatus: "done" },
        { dorsalNumbers: [], ocrStatus: "done" },
        { dorsalNumbers: [], ocrStatus: "failed" },
      ]),
    );
    await expect(wizard(page).getByText("Dorsales: 1 fotos con número · 1 sin número · 1 fallidas.")).toBeVisible();
    await page.clock.runFor(24_000);
    expect(status.arrivals()).toBe(3);
  });

  test('"Dejar en segundo plano" ends the polling; a late answer is dropped', async ({ page }) => {
    const status = await toAnalysis(page);
    await wizard(page).getByRole("button", { name: "Dejar en segundo plano" }).click();
    status.answer(ocr({ total: 3, done: 3 }, [{ dorsalNumbers: ["7"], ocrStatus: "done" }]));
    await expect(
      wizard(page).getByText("Los dorsales se reconocen solos y aparecerán en la galería en unos minutos."),
    ).toBeVisible();
    await page.clock.runFor(24_000);
    expect(status.arrivals()).toBe(1);
  });

  test("closing stops the polling", async ({ page }) => {
    const status = await toAnalysis(page);
    await footerClose(page).click();
    status.answer(ocr({ total: 1, done: 1 }, [{ dorsalNumbers: [], ocrStatus: "done" }]));
    await page.clock.runFor(24_000);
    expect(status.arrivals()).toBe(1);
  });
});

test.describe("a batch runs once", () => {
  test("closing while the bib configuration is saved registers nothing, and the old batch never reaches a new opening", async ({
    page,
  }) => {
    const api = watchApi(page);
    const { event } = await start(page);
    const save = await holdApi(page, "POST", `/events/${event.id}/dorsal-config`);
    await chooseFolder(page);
    await wizard(page).getByRole("button", { name: "Continuar" }).click();
    await expect.poll(() => save.waiting()).toBe(1);
    await closeMark(page).click();
    await discardQuestion(page).getByRole("button", { name: "Descartar" }).click();
    await expect(wizard(page)).toBeHidden();
    await page.getByRole("button", { name: "Subir fotos" }).click();
    save.answer();
    await page.waitForTimeout(scaled(300));
    await expect(currentStep(page)).toHaveText("Carpeta");
    expect(api.filter((c) => c === "POST /photos/bulk")).toEqual([]);
    expect(await callsOf(page, "cleanup_conversions")).toEqual([{ folder: FOLDER }]);
  });

  test('a second "Elegir carpeta" while the picker or the listing runs starts no second batch', async ({ page }) => {
    const disk = new FakeDisk();
    const picked = gate<void>();
    const listed = gate<void>();
    disk.picked = picked.promise.then(() => ({ json: FOLDER }));
    disk.listing = listed.promise.then(() => ({ json: entries("a.jpg", "b.jpg") }));
    await start(page, disk);
    await chooseFolder(page);
    await chooseFolder(page);
    picked.open();
    await expect.poll(async () => (await callsOf(page, "list_local_photos")).length).toBe(1);
    await chooseFolder(page);
    listed.open();
    await expect(currentStep(page)).toHaveText("Dorsal");
    expect(await callsOf(page, "plugin:dialog|open")).toHaveLength(1);
    expect(await callsOf(page, "list_local_photos")).toHaveLength(1);
    expect(await callsOf(page, "convert_to_webp")).toHaveLength(2);
  });

  test('a second "Continuar" starts no second upload or registration', async ({ page }) => {
    const api = watchApi(page);
    const { event } = await start(page);
    const save = await holdApi(page, "POST", `/events/${event.id}/dorsal-config`);
    await chooseFolder(page);
    const button = wizard(page).getByRole("button", { name: "Continuar" });
    await button.click();
    await button.click();
    await expect.poll(() => save.arrivals()).toBe(1);
    save.answer();
    await expect(currentStep(page)).toHaveText("Análisis");
    expect(await callsOf(page, "upload_to_bunny")).toHaveLength(8);
    expect(api.filter((c) => c === "POST /photos/bulk")).toHaveLength(1);
    expect(save.arrivals()).toBe(1);
  });

  test("a failed read of the storage settings is asked again at the next batch", async ({ page }) => {
    const { event } = await start(page);
    const settings = await holdApi(page, "GET", "/settings");
    await wizard(page).getByRole("checkbox", { name: "Detectar dorsales" }).uncheck();
    await chooseFolder(page);
    await expect.poll(() => settings.waiting()).toBe(1);
    settings.answer({ status: 500, json: { error: "caído" } });
    await expect(wizard(page).locator(".ant-alert-description")).toHaveText(
      "No se pudo leer la configuración de subida. Inténtalo más tarde.",
    );
    await footerClose(page).click();
    await page.getByRole("button", { name: "Subir fotos" }).click();
    await chooseFolder(page);
    await expect.poll(() => settings.waiting()).toBe(1);
    settings.answer();
    await expect(wizard(page).getByText('3 foto(s) añadidas a "Fotos del evento"')).toBeVisible();
    expect(event.id).toBeTruthy();
  });
});

test.describe("in the smallest window, 1024 x 700", () => {
  test.use({ viewport: { width: 1024, height: 700 } });

  test("a batch of 500 photos, converting and at the bib step: the dialog fits, its buttons in sight", async ({
    page,
  }) => {
    // A thousand host calls go through the fake host.
    test.setTimeout(scaled(90_000));
    const disk = new FakeDisk();
    disk.listing = {
      json: entries(...Array.from({ length: 500 }, (_, i) => `IMG_${String(i + 1).padStart(4, "0")}.jpg`)),
    };
    // Every conversion waits, so the converting step can be looked at with the whole batch listed.
    let convert!: () => void;
    const converting = new Promise<void>((resolve) => (convert = resolve));
    const converted = disk.conversion;
    disk.conversion = (name) => converting.then(() => converted(name));
    await disk.install(page);
    await openWizardOnEventPage(page, await freshEvent());
    await expectFitsWindow(page, "folder step");

    await chooseFolder(page);
    await expect(currentStep(page)).toHaveText("Convertir");
    await expect(wizard(page).getByText("0 de 500 fotos")).toBeVisible();
    await expectFitsWindow(page, "converting 500 photos");

    convert();
    await expect(wizard(page).getByText("Configura los dorsales del evento")).toBeVisible({ timeout: scaled(60_000) });
    await expectFitsWindow(page, "bib step of 500 photos");
    await expect(wizard(page).getByRole("button", { name: "Continuar" })).toBeInViewport();
    await expect(wizard(page).locator(".ant-modal-footer").getByRole("button", { name: "Cerrar" })).toBeInViewport();
  });
});
