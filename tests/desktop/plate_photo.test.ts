import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { ROOT, openPage, startApp, type App } from "./support/app";
import { pageBundle } from "./support/pageBundle";
import type { PlatePhotoReading } from "./support/platePhotoEntry";

// A 400 x 200 JPEG: white, with the plate "11" (two black 30 x 60 blocks, each with a white
// hole at the same place) at (100, 60) and (150, 60).
function platePhoto(): string {
  const file = join(mkdtempSync(join(tmpdir(), "brisalen-plate-")), "IMG 0001 #1.jpg");
  execFileSync("magick", [
    "convert",
    "-size",
    "400x200",
    "xc:white",
    "-fill",
    "black",
    "-draw",
    "rectangle 100,60 129,119",
    "-draw",
    "rectangle 150,60 179,119",
    "-fill",
    "white",
    "-draw",
    "rectangle 108,75 121,95",
    "-draw",
    "rectangle 158,75 171,95",
    "-quality",
    "95",
    file,
  ]);
  return file;
}

describe("a local photo in the bib step", () => {
  let app: App;
  let photo: string;
  beforeAll(async () => {
    photo = platePhoto();
    app = await startApp();
    await openPage(app.browser);
    await app.browser.execute(await pageBundle(join(ROOT, "tests/desktop/support/platePhotoEntry.ts")));
  });
  afterAll(async () => {
    await app?.close();
  });

  const read = (points: number[][], box: { x: number; y: number; w: number; h: number }, numero: string) =>
    app.browser.executeAsync(
      (path: string, at: number[][], drawn: typeof box, digits: string, done: (reading: PlatePhotoReading) => void) => {
        void window.readPlatePhoto!(path, at, drawn, digits).then(done, (error: unknown) =>
          done({ naturalWidth: 0, samples: [], plate: String(error) }),
        );
      },
      photo,
      points,
      box,
      numero,
    ) as Promise<PlatePhotoReading>;

  it("reads back the bytes of read_local_file drawn on a canvas, and cuts a plate from them", async () => {
    // The box in display pixels of the photo shown at half size: (95, 55) to (185, 125) in the photo.
    const reading = await read(
      [
        [20, 20],
        [110, 100],
        [115, 85],
        [165, 85],
      ],
      { x: 47.5, y: 27.5, w: 45, h: 35 },
      "11",
    );
    expect(reading.naturalWidth).toBe(400);
    const [white, black, hole, otherHole] = reading.samples;
    expect(white).toBeGreaterThan(245);
    expect(black).toBeLessThan(10);
    expect(hole).toBeGreaterThan(245);
    expect(otherHole).toBeGreaterThan(245);
    expect(reading.plate).toEqual({
      box: { x: 95, y: 55, w: 90, h: 70 },
      cells: {
        "1": [
          { rows: 32, width: 14 },
          { rows: 32, width: 14 },
        ],
      },
    });
  });

  it("refuses a box that leaves the photo", async () => {
    const reading = await read([], { x: 150, y: 80, w: 60, h: 30 }, "11");
    expect(reading.plate).toBe("El recuadro se sale de la foto");
  });
});
