import { hostCalls } from "./support/fakeHost";
import { expect, test } from "./support/fixtures";
import type { ConsoleMessage, Page } from "@playwright/test";
import { scaled } from "../waits";

const update = { rid: 3, version: "1.2.0", currentVersion: "0.1.1", date: null, body: null };
const FIRST_BOX = {
  message: "Hay una nueva versión del programa (v1.2.0). Se descargará y aplicará al reiniciar. ¿Continuar?",
  title: "Actualización disponible",
  buttons: { OkCancelCustom: ["Descargar e instalar", "Después"] },
};
const SECOND_BOX = {
  message: "Actualización instalada. ¿Reiniciar ahora para aplicarla?",
  title: "Reinicio necesario",
  buttons: { OkCancelCustom: ["Reiniciar", "Más tarde"] },
};

function warnings(page: Page): string[] {
  const seen: string[] = [];
  page.on("console", (message: ConsoleMessage) => {
    if (message.type() === "warning") seen.push(message.text());
  });
  return seen;
}

/** The host calls once the check has settled (it runs beside the rest of start-up). */
async function settledCalls(page: Page, count: number) {
  await expect.poll(async () => (await hostCalls(page)).length).toBe(count);
  await page.waitForTimeout(scaled(200));
  return hostCalls(page);
}

test.describe("no update", () => {
  test("no box, no warning; the check runs once per page load", async ({ page }) => {
    const warned = warnings(page);
    await page.goto("/login");
    const calls = await settledCalls(page, 1);
    expect(calls).toEqual([
      { name: "plugin:updater|check", args: {}, method: "POST", contentType: "application/json" },
    ]);
    expect(warned).toEqual([]);
    await page.reload();
    await settledCalls(page, 1);
  });
});

test.describe("declined", () => {
  test.use({
    hostScript: { "plugin:updater|check": [{ json: update }], "plugin:dialog|message": [{ json: "Después" }] },
  });

  test('"Después" ends it: nothing is downloaded', async ({ page }) => {
    await page.goto("/login");
    const calls = await settledCalls(page, 2);
    expect(calls.map((c) => [c.name, c.args])).toEqual([
      ["plugin:updater|check", {}],
      ["plugin:dialog|message", FIRST_BOX],
    ]);
  });
});

test.describe("installed and restarted", () => {
  test.use({
    hostScript: {
      "plugin:updater|check": [{ json: update }],
      "plugin:dialog|message": [{ json: "Descargar e instalar" }, { json: "Reiniciar" }],
      "plugin:updater|download_and_install": [{ json: null }],
      "plugin:process|restart": [{ json: null }],
    },
  });

  test("both boxes accepted: install, then restart", async ({ page }) => {
    await page.goto("/login");
    const calls = await settledCalls(page, 5);
    expect(calls.map((c) => c.name)).toEqual([
      "plugin:updater|check",
      "plugin:dialog|message",
      "plugin:updater|download_and_install",
      "plugin:dialog|message",
      "plugin:process|restart",
    ]);
    expect(calls[1].args).toEqual(FIRST_BOX);
    expect(calls[2].args).toEqual({ rid: 3, onEvent: expect.any(Number) });
    expect(calls[3].args).toEqual(SECOND_BOX);
    expect(calls[4].args).toEqual({});
  });
});

test.describe("installed, restart later", () => {
  test.use({
    hostScript: {
      "plugin:updater|check": [{ json: update }],
      "plugin:dialog|message": [{ json: "Descargar e instalar" }, { json: "Más tarde" }],
      "plugin:updater|download_and_install": [{ json: null }],
    },
  });

  test('"Más tarde" ends it without a restart', async ({ page }) => {
    await page.goto("/login");
    const calls = await settledCalls(page, 4);
    expect(calls.map((c) => c.name)).not.toContain("plugin:process|restart");
  });
});

test.describe("update server unreachable", () => {
  test.use({ hostScript: { "plugin:updater|check": [{ status: 400, json: "error sending request for url" }] } });

  test("one console warning, nothing shown", async ({ page }) => {
    const warned = warnings(page);
    await page.goto("/login");
    await settledCalls(page, 1);
    await expect.poll(() => warned).toEqual(["No se pudo comprobar actualizaciones: error sending request for url"]);
    await expect(page.locator(".ant-message-notice, .ant-modal")).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Entrar" })).toBeVisible();
  });
});

test.describe("installation fails", () => {
  test.use({
    hostScript: {
      "plugin:updater|check": [{ json: update }],
      "plugin:dialog|message": [{ json: "Descargar e instalar" }],
      "plugin:updater|download_and_install": [{ status: 400, json: "signature verification failed" }],
    },
  });

  test("one console warning, no second box", async ({ page }) => {
    const warned = warnings(page);
    await page.goto("/login");
    const calls = await settledCalls(page, 3);
    expect(calls.filter((c) => c.name === "plugin:dialog|message")).toHaveLength(1);
    await expect.poll(() => warned).toEqual(["No se pudo comprobar actualizaciones: signature verification failed"]);
  });
});
