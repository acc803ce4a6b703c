import { describe, expect, it } from "vitest";
import { cellCoherence } from "./cellCoherence";
import type { GrayMatrix } from "./grayLevels";
import type { PlateBox } from "../../api";
import {
  BOX_OUTSIDE_PHOTO,
  CELLS_NOT_DRAWN,
  boxInPhoto,
  extractPlateTemplates,
  type PlateImage,
  type SurfaceFactory,
} from "./plateExtraction";

interface FakePhoto {
  naturalWidth: number;
  naturalHeight: number;
  getBoundingClientRect(): { width: number };
  gray: GrayMatrix;
}

function photo(gray: GrayMatrix, displayedWidth = gray[0].length): PlateImage {
  const fake: FakePhoto = {
    naturalWidth: gray[0].length,
    naturalHeight: gray.length,
    getBoundingClientRect: () => ({ width: displayedWidth }),
    gray,
  };
  return fake as unknown as PlateImage;
}

type Draw = [sx: number, sy: number, sw: number, sh: number, dw: number, dh: number];

/** Drawing surfaces that sample the fake photo's grey levels at the nearest pixel. */
function fakeSurfaces(draws: Draw[] = []): SurfaceFactory {
  return (width, height) => {
    let pixels: number[] = new Array<number>(width * height * 4).fill(255);
    const surface = {
      imageSmoothingEnabled: false,
      imageSmoothingQuality: "low",
      drawImage(
        image: FakePhoto,
        sx: number,
        sy: number,
        sw: number,
        sh: number,
        _dx: number,
        _dy: number,
        dw: number,
        dh: number,
      ) {
        draws.push([sx, sy, sw, sh, dw, dh]);
        pixels = [];
        for (let y = 0; y < dh; y += 1) {
          for (let x = 0; x < dw; x += 1) {
            const value = image.gray[Math.floor(sy + ((y + 0.5) * sh) / dh)][Math.floor(sx + ((x + 0.5) * sw) / dw)];
            pixels.push(value, value, value, 255);
          }
        }
      },
      getImageData: () => ({ data: pixels }),
    };
    return surface as unknown as CanvasRenderingContext2D;
  };
}

const WHITE = 255;
type Glyph = (x: number, y: number) => number;
// 10 columns by 32 rows, every column holding ink.
const one: Glyph = (x, y) => (y < 16 || x >= 5 ? 0 : WHITE);
const two: Glyph = (x, y) => (y >= 16 || x < 5 ? 0 : WHITE);
const oneBlurred: Glyph = (x, y) => (x % 2 === 0 || y % 3 === 0 ? 0 : WHITE);
const twoBlurred: Glyph = (x, y) => (y % 2 === 0 || x === 9 ? 0 : WHITE);

/** A 100 x 40 photo with the glyphs 10 apart from column 15 on, rows 4 to 35, and the box around them. */
function plateOf(glyphs: Glyph[]): { image: PlateImage; box: PlateBox } {
  const gray = Array.from({ length: 40 }, (_, y) =>
    Array.from({ length: 100 }, (_, x) => {
      const slot = Math.floor((x - 15) / 20);
      const inSlot = (x - 15) % 20;
      if (x < 15 || slot >= glyphs.length || inSlot >= 10 || y < 4 || y >= 36) return WHITE;
      return glyphs[slot](inSlot, y - 4);
    }),
  );
  return { image: photo(gray), box: { x: 10, y: 4, w: 20 * glyphs.length, h: 32 } };
}

const cellOf = (glyph: Glyph): GrayMatrix =>
  Array.from({ length: 32 }, (_, y) => Array.from({ length: 10 }, (_, x) => glyph(x, y)));

describe("the drawn box in the photo's own pixels", () => {
  const blank = Array.from({ length: 300 }, () => new Array<number>(400).fill(WHITE));

  it("scales every value by natural width / displayed width and rounds halves upward", () => {
    expect(boxInPhoto(photo(blank, 200), { x: 10.2, y: 5.4, w: 30.25, h: 20 })).toEqual({ x: 20, y: 11, w: 61, h: 40 });
  });

  it.each<[string, PlateBox, number]>([
    ["3 pixels high in the photo", { x: 50, y: 50, w: 40, h: 1.5 }, 200],
    ["3 pixels wide in the photo", { x: 50, y: 50, w: 1.5, h: 40 }, 200],
    ["left of the photo", { x: -1, y: 10, w: 40, h: 20 }, 200],
    ["above the photo", { x: 10, y: -1, w: 40, h: 20 }, 200],
    ["past the right edge", { x: 180, y: 10, w: 21, h: 20 }, 200],
    ["past the bottom edge", { x: 10, y: 140, w: 40, h: 11 }, 200],
    ["a photo not laid out (displayed width 0)", { x: 10, y: 10, w: 40, h: 20 }, 0],
    ["a value that is not a number", { x: Number.NaN, y: 10, w: 40, h: 20 }, 200],
    ["an endless value", { x: 10, y: 10, w: Number.POSITIVE_INFINITY, h: 20 }, 200],
  ])("refuses a box %s", (_name, box, displayed) => {
    expect(() => boxInPhoto(photo(blank, displayed), box)).toThrow(BOX_OUTSIDE_PHOTO);
  });

  it("accepts a box touching the right and bottom edges", () => {
    expect(boxInPhoto(photo(blank, 200), { x: 180, y: 140, w: 20, h: 10 })).toEqual({ x: 360, y: 280, w: 40, h: 20 });
  });
});

describe("extractPlateTemplates", () => {
  it("files one exact cell per digit, in the order of the digit's positions", () => {
    const { image, box } = plateOf([one, two, one]);
    const result = extractPlateTemplates(image, box, "121", fakeSurfaces());
    expect(result.box).toEqual(box);
    expect(Object.keys(result.plantillas)).toEqual(["1", "2"]);
    expect(result.plantillas["1"]).toEqual([cellOf(one), cellOf(one)]);
    expect(result.plantillas["2"]).toEqual([cellOf(two)]);
  });

  it("draws the box 1:1, then each cell 32 high from the box's full height", () => {
    const draws: Draw[] = [];
    // The plate of two glyphs at twice its size, shown at half: the box doubles in the photo's pixels.
    const { image, box } = plateOf([one, two]);
    const doubled = (image as unknown as FakePhoto).gray.flatMap((row) => {
      const wide = row.flatMap((v) => [v, v]);
      return [wide, [...wide]];
    });
    extractPlateTemplates(photo(doubled, 100), box, "12", fakeSurfaces(draws));
    expect(draws).toEqual([
      [20, 8, 80, 64, 80, 64],
      [30, 8, 20, 64, 10, 32], // box columns [10, 30): 20 × 32 / 64 = 10 wide
      [70, 8, 20, 64, 10, 32],
    ]);
  });

  it("gives a 10-column digit in an 80-pixel box a cell 6 wide", () => {
    const draws: Draw[] = [];
    const gray = Array.from({ length: 100 }, (_, y) =>
      Array.from({ length: 40 }, (_, x) => (x >= 10 && x < 20 && y % 2 ? 0 : WHITE)),
    );
    extractPlateTemplates(photo(gray), { x: 5, y: 10, w: 30, h: 80 }, "7", fakeSurfaces(draws));
    expect(draws[1]).toEqual([10, 10, 10, 80, 6, 32]); // round(10 × 32 / 80) = 4, raised to 6
  });

  it("refuses when no drawing surface exists", () => {
    const { image, box } = plateOf([one, two]);
    expect(() => extractPlateTemplates(image, box, "12", () => null)).toThrow(CELLS_NOT_DRAWN);
  });

  it("runs no coherence check without a repeated digit", () => {
    const { image, box } = plateOf([one, oneBlurred, two]);
    expect(() => extractPlateTemplates(image, box, "123", fakeSurfaces())).not.toThrow();
  });

  const refusal = (digit: string, a: Glyph, b: Glyph) =>
    `Las celdas del ${digit} no se parecen (coherencia ${cellCoherence(cellOf(a), cellOf(b)).toFixed(2)}): ajusta el recuadro`;

  it.each<[string, Glyph[], string]>([
    ["1212 checks the 1s before the 2s", [one, two, oneBlurred, twoBlurred], refusal("1", one, oneBlurred)],
    ["then the 2s", [one, two, one, twoBlurred], refusal("2", two, twoBlurred)],
  ])("%s", (_name, glyphs, text) => {
    const { image, box } = plateOf(glyphs);
    expect(() => extractPlateTemplates(image, box, "1212", fakeSurfaces())).toThrow(text);
  });

  it("refuses a uniform box for a repeated digit with coherence 0.00", () => {
    const gray = Array.from({ length: 40 }, () => new Array<number>(100).fill(128));
    expect(() => extractPlateTemplates(photo(gray), { x: 0, y: 0, w: 90, h: 32 }, "44", fakeSurfaces())).toThrow(
      "Las celdas del 4 no se parecen (coherencia 0.00): ajusta el recuadro",
    );
  });
});
