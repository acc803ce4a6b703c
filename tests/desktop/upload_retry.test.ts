import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";

import { scaled } from "../waits";
import { startApp, type App } from "./support/app";
import { PHOTOGRAPHER, readAs } from "./support/demoBackend";
import { STORAGE, addedText, chooseFolder, newAlbum, openWizard, storagePuts } from "./support/uploadWindow";

// A storage drop in the middle of a batch, on the real program: the storage stand-in refuses one PUT once, and
// "Reintentar" goes on with the same batch.

const PHOTOS = ["IMG_01.jpg", "IMG_02.jpg", "IMG_03.jpg", "IMG_04.jpg", "IMG_05.jpg", "IMG_06.jpg"];

function photoFolder(): string {
  const folder = mkdtempSync(join(tmpdir(), "brisalen-retry-"));
  for (const [i, name] of PHOTOS.entries()) {
    execFileSync("magick", [
      "convert",
      "-size",
      "400x300",
      `gradient:#${i}46688-#ccdd${i}e`,
      "-quality",
      "90",
      join(folder, name),
    ]);
  }
  return folder;
}

describe("a storage drop in the middle of a batch", () => {
  let app: App;
  afterAll(async () => {
    await app?.close();
  });

  // Two batches' time (the refused one, then the retry) besides the start of the window.
  it(
    '"Reintentar" sends no object twice, and the registration holds every photo once',
    { timeout: scaled(300_000) },
    async () => {
      const folder = photoFolder();
      const album = await newAlbum(`Reintento ${process.pid} ${Date.now()}`);
      const refused = `${album.storedUnder}/IMG_04.webp`;
      await fetch(`${STORAGE}/__control/refuse-put?${new URLSearchParams({ path: refused, status: "503" })}`, {
        method: "POST",
      });

      app = await startApp();
      const dialog = await openWizard(app.browser, album, false);
      await chooseFolder(dialog, folder);

      await dialog.$('//*[normalize-space()="La subida se interrumpió"]').waitForExist({ timeout: scaled(120_000) });
      expect(await dialog.$(".ant-alert-description").getText()).toMatch(/^No se pudo subir IMG_04\.jpg: /);
      await dialog.$("button=Reintentar").click();
      await dialog.$(addedText(PHOTOS.length)).waitForExist({ timeout: scaled(120_000) });

      const puts = await storagePuts(album.storedUnder);
      const stored = puts.filter((put) => put.status === 201).map((put) => put.path);
      // Every object once: a source, its copy and its thumbnail per photo, the refused copy sent again only after its refusal.
      expect(stored).toHaveLength(PHOTOS.length * 3);
      expect(new Set(stored).size).toBe(stored.length);
      expect(puts.filter((put) => put.path === refused).map((put) => put.status)).toEqual([503, 201]);

      const registered = await readAs<{ data: Array<{ filename: string; originalFilename: string }> }>(
        PHOTOGRAPHER,
        `/photos/album/${album.albumId}/admin?page=1&pageSize=100`,
      );
      expect(registered.data.map((photo) => photo.originalFilename).sort()).toEqual(PHOTOS);
      // Nothing is left in the photographer's folder but the photos.
      expect(existsSync(join(folder, "webp"))).toBe(false);
    },
  );
});
