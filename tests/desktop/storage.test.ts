import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { callFromPage, startApp, type App, openPage } from "./support/app";

// The storage stand-in started for the desktop suites (tests/desktop/globalSetup.ts).
const ZONE = { bunnyZone: "demo-zone", bunnyPassword: "demo-storage-password", bunnyEndpoint: "http://127.0.0.1:8788" };

async function storedSize(folder: string, name: string): Promise<string> {
  const response = await fetch(`http://127.0.0.1:8788/public/${ZONE.bunnyZone}/${folder}/${encodeURIComponent(name)}`);
  expect(response.status).toBe(200);
  const file = join(mkdtempSync(join(tmpdir(), "brisalen-stored-")), name);
  writeFileSync(file, Buffer.from(await response.arrayBuffer()));
  return execFileSync("magick", ["convert", file, "-format", "%wx%h", "info:"]).toString().trim();
}

describe("storage zone transfer from the page", () => {
  let app: App;
  const folder = `CARRERA-${process.pid}/META`;
  beforeAll(async () => {
    app = await startApp();
    await openPage(app.browser);
  });
  afterAll(async () => {
    await app?.close();
  });

  it("stores a local file and answers its public address", async () => {
    const photo = join(mkdtempSync(join(tmpdir(), "brisalen-upload-")), "IMG 01.webp");
    execFileSync("magick", ["convert", "-size", "64x32", "xc:green", photo]);
    for (const target of [folder, `${folder}/.thumbs`]) {
      const answer = await callFromPage(app.browser, "upload_to_bunny", {
        filePath: photo,
        ...ZONE,
        folder: target,
        filename: "IMG 01.webp",
      });
      expect(answer.value).toBe(`https://demo-zone.b-cdn.net/${target}/IMG 01.webp`);
    }
    expect(await storedSize(folder, "IMG 01.webp")).toBe("64x32");
  });

  it("turns the stored photo and its thumbnail in place", async () => {
    const answer = await callFromPage(app.browser, "rotate_photo_bunny", {
      ...ZONE,
      folder,
      filename: "IMG 01.webp",
      originalFilename: null,
      degrees: 90,
    });
    expect(answer.value).toEqual(["IMG 01.webp", ".thumbs/IMG 01.webp"]);
    expect(await storedSize(folder, "IMG 01.webp")).toBe("32x64");
    expect(await storedSize(`${folder}/.thumbs`, "IMG 01.webp")).toBe("32x64");
  });

  it("refuses a wrong password with the service status and body, never the password", async () => {
    const photo = join(mkdtempSync(join(tmpdir(), "brisalen-upload-")), "a.webp");
    writeFileSync(photo, "x");
    const answer = await callFromPage(app.browser, "upload_to_bunny", {
      filePath: photo,
      ...ZONE,
      bunnyPassword: "wrong-secret",
      folder,
      filename: "a.webp",
    });
    expect(answer.value).toBe('Bunny upload failed (401 Unauthorized): {"HttpCode":401,"Message":"Unauthorized"}');
  });
});
