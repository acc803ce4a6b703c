import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { callFromPage, newDataHome, startApp, type App, openPage } from "./support/app";
import { waitFor } from "../support/processes";
import { findWindow, windowName } from "./support/xdotool";
import { scaled } from "../waits";

describe("the window and the page", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  it('opens the window titled "Brisalen" at 1200 by 800', async () => {
    await openPage(app.browser);
    expect(await app.browser.getTitle()).toBe("Brisalen");
    const rect = await app.browser.getWindowRect();
    expect([rect.width, rect.height]).toEqual([1200, 800]);
  });

  it("keeps the page when something tries to open a local file in the window (as a dropped file does)", async () => {
    await app.browser.url("app://localhost/login");
    await app.browser.execute(() => {
      window.location.href = "file:///etc/hostname";
    });
    await new Promise((r) => setTimeout(r, scaled(1000)));
    expect(await app.browser.getUrl()).toBe("app://localhost/login");
  });

  it("cannot be made smaller than 900 by 600", async () => {
    await app.browser.setWindowRect(null, null, 700, 400);
    const rect = await app.browser.getWindowRect();
    expect(rect.width).toBeGreaterThanOrEqual(900);
    expect(rect.height).toBeGreaterThanOrEqual(600);
    await app.browser.setWindowRect(null, null, 1200, 800);
  });

  it("answers any route with the page, which runs its script", async () => {
    await app.browser.url("app://localhost/admin/events");
    const root = await app.browser.$("#root");
    await root.waitForExist({ timeout: scaled(10_000) });
    const rendered = await app.browser.waitUntil(
      async () => (await app.browser.execute(() => document.getElementById("root")?.childElementCount ?? 0)) > 0,
      { timeout: scaled(15_000) },
    );
    expect(rendered).toBe(true);
  });

  it('names the native window after the page title, and "Brisalen" while the page has none', async () => {
    await openPage(app.browser);
    const setTitle = (title: string) =>
      app.browser.execute((text: string) => {
        document.title = text;
      }, title);
    await setTitle("37 % · Brisalen");
    const window = await findWindow("^37 % · Brisalen$");
    // The name once it is the expected one, or as it stands when the wait runs out.
    const settledName = async (expected: string) => {
      await waitFor(() => (windowName(window) === expected ? true : undefined), 10_000).catch(() => undefined);
      return windowName(window);
    };
    expect(await settledName("37 % · Brisalen")).toBe("37 % · Brisalen");
    for (const [title, shown] of [
      ["", "Brisalen"],
      ["38 % · Brisalen", "38 % · Brisalen"],
      ["Brisalen", "Brisalen"],
    ]) {
      await setTitle(title);
      expect(await settledName(shown)).toBe(shown);
    }
  });
});

describe("the command bridge from the page", () => {
  let app: App;
  let folder: string;
  beforeAll(async () => {
    folder = mkdtempSync(join(tmpdir(), "brisalen-bridge-"));
    app = await startApp();
    await openPage(app.browser);
  });
  afterAll(async () => {
    await app?.close();
  });

  it("refuses an unknown name that differs only in case, naming it as sent", async () => {
    const answer = await callFromPage(app.browser, "List_local_photos", { folder });
    expect(answer).toMatchObject({ ok: false, status: 400, value: "Command List_local_photos not found" });
  });

  it("refuses a missing key with the host text", async () => {
    const answer = await callFromPage(app.browser, "list_local_photos", {});
    expect(answer.value).toBe(
      "invalid args `folder` for command `list_local_photos`: command list_local_photos missing required key folder",
    );
  });

  it("answers read_local_file as raw bytes", async () => {
    const path = join(folder, "bytes.bin");
    const bytes = Buffer.from([0, 1, 2, 253, 254, 255, 10, 13]);
    writeFileSync(path, bytes);
    const answer = await callFromPage(app.browser, "read_local_file", { path });
    expect(answer.contentType).toBe("application/octet-stream");
    expect(answer.bytes).toEqual([...bytes]);
  });

  it("converts a real photo to WebP with its thumbnail", async () => {
    const photo = join(folder, "IMG 1.jpg");
    execFileSync("magick", ["convert", "-size", "1600x1000", "xc:orange", photo]);
    const answer = await callFromPage(app.browser, "convert_to_webp", { inputPath: photo, outputDir: folder });
    expect(answer.value).toEqual({
      success: true,
      output_path: join(folder, "webp", "IMG 1.webp"),
      thumb_path: join(folder, "webp", ".thumbs", "IMG 1.webp"),
      error: null,
    });
    const size = execFileSync("magick", [
      "convert",
      join(folder, "webp", ".thumbs", "IMG 1.webp"),
      "-format",
      "%wx%h",
      "info:",
    ])
      .toString()
      .trim();
    expect(size).toBe("1200x750");
  });

  it("shows local files through the asset scheme, whatever their names hold", async () => {
    const name = join(folder, "a #1 ?% b.png");
    execFileSync("magick", ["convert", "-size", "30x20", "xc:blue", name]);
    const width = await app.browser.executeAsync((path: string, done: (w: number) => void) => {
      const img = new Image();
      img.onload = () => done(img.naturalWidth);
      img.onerror = () => done(-1);
      img.src = "asset://localhost/" + encodeURIComponent(path);
    }, name);
    expect(width).toBe(30);
  });
});

describe("local storage", () => {
  it("survives a restart of the application", async () => {
    const dataHome = newDataHome();
    const first = await startApp({ dataHome });
    await openPage(first.browser);
    await first.browser.execute(() => localStorage.setItem("kept", "yes"));
    await first.close();

    const second = await startApp({ dataHome });
    try {
      await openPage(second.browser);
      expect(await second.browser.execute(() => localStorage.getItem("kept"))).toBe("yes");
    } finally {
      await second.close();
    }
  });
});
