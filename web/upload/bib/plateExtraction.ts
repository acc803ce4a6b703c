import type { DigitCell, PlateBox } from "../../api";
import { cellCoherence } from "./cellCoherence";
import { splitColumns } from "./columnSplit";
import { toGray, type GrayMatrix } from "./grayLevels";

/** Digit character → its cells, in the order of the digit's positions. */
export type TemplatesByDigit = Record<string, DigitCell[]>;

export interface PlateTemplates {
  /** The box in the photo's own pixels. */
  box: PlateBox;
  plantillas: TemplatesByDigit;
}

/** What extraction reads of the element that shows the photo. */
export type PlateImage = CanvasImageSource & {
  naturalWidth: number;
  naturalHeight: number;
  getBoundingClientRect(): { width: number };
};

/** A 2D drawing surface of the given size, or null when the platform has none. */
export type SurfaceFactory = (width: number, height: number) => CanvasRenderingContext2D | null;

export const CELL_HEIGHT = 32;
const MIN_CELL_WIDTH = 6;
const MIN_BOX_SIDE = 4;
const MIN_COHERENCE = 0.6;

export const BOX_OUTSIDE_PHOTO = "El recuadro se sale de la foto";
export const CELLS_NOT_DRAWN = "No se pudieron extraer las celdas";

export const canvasSurfaces: SurfaceFactory = (width, height) => {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  return canvas.getContext("2d", { willReadFrequently: true });
};

function drawnGray(
  surface: CanvasRenderingContext2D,
  image: CanvasImageSource,
  source: PlateBox,
  width: number,
  height: number,
): GrayMatrix {
  surface.drawImage(image, source.x, source.y, source.w, source.h, 0, 0, width, height);
  return toGray(surface.getImageData(0, 0, width, height).data, width, height);
}

/** The drawn box in the photo's own pixels; refused when it is not a box inside the photo. */
export function boxInPhoto(image: PlateImage, drawn: PlateBox): PlateBox {
  const displayed = image.getBoundingClientRect().width;
  const values = [drawn.x, drawn.y, drawn.w, drawn.h];
  // A photo not laid out yet, or a box from a bad pointer reading, has no place in the photo.
  if (!(displayed > 0) || !values.every(Number.isFinite)) throw new Error(BOX_OUTSIDE_PHOTO);
  const scale = image.naturalWidth / displayed;
  const [x, y, w, h] = values.map((value) => Math.round(value * scale));
  if (
    w < MIN_BOX_SIDE ||
    h < MIN_BOX_SIDE ||
    x < 0 ||
    y < 0 ||
    x + w > image.naturalWidth ||
    y + h > image.naturalHeight
  ) {
    throw new Error(BOX_OUTSIDE_PHOTO);
  }
  return { x, y, w, h };
}

/**
 * Cuts a plate's box into one grey cell per digit of `numero`, checks that the cells of a
 * repeated digit look alike, and files the cells by digit. Throws with the text to show.
 */
export function extractPlateTemplates(
  image: PlateImage,
  drawn: PlateBox,
  numero: string,
  surfaces: SurfaceFactory = canvasSurfaces,
): PlateTemplates {
  const box = boxInPhoto(image, drawn);
  const n = numero.length;

  const boxSurface = surfaces(box.w, box.h);
  const boxMatrix = boxSurface ? drawnGray(boxSurface, image, box, box.w, box.h) : [];
  const parts = splitColumns(boxMatrix, n);

  const cells: DigitCell[] = [];
  for (let j = 0; j < n; j += 1) {
    const [p, q] = parts[j] ?? [0, 0];
    const source = { x: box.x + p, y: box.y, w: Math.max(1, q - p), h: box.h };
    const width = Math.max(MIN_CELL_WIDTH, Math.round((source.w * CELL_HEIGHT) / box.h));
    const surface = surfaces(width, CELL_HEIGHT);
    if (!surface) throw new Error(CELLS_NOT_DRAWN);
    surface.imageSmoothingEnabled = true;
    surface.imageSmoothingQuality = "high";
    cells.push(drawnGray(surface, image, source, width, CELL_HEIGHT));
  }

  for (let j = 0; j < n; j += 1) {
    for (let k = j + 1; k < n; k += 1) {
      if (numero[j] !== numero[k]) continue;
      const r = cellCoherence(cells[j], cells[k]);
      if (r < MIN_COHERENCE) {
        throw new Error(`Las celdas del ${numero[j]} no se parecen (coherencia ${r.toFixed(2)}): ajusta el recuadro`);
      }
    }
  }

  const plantillas: TemplatesByDigit = {};
  numero.split("").forEach((digit, j) => {
    (plantillas[digit] ??= []).push(cells[j]);
  });
  return { box, plantillas };
}
