// Runs inside the real window: a local photo read as the bib step reads it (its bytes
// through read_local_file, shown from an object URL), then drawn on canvases.
import { readLocalFile } from "../../../web/host";
import type { PlateBox } from "../../../web/api";
import { photoObjectUrl } from "../../../web/upload/bib/photoBlob";
import { extractPlateTemplates } from "../../../web/upload/bib/plateExtraction";

export interface PlatePhotoReading {
  naturalWidth: number;
  /** Red channel at each sample point, read back with getImageData. */
  samples: number[];
  /** The cut plate's box and cells per digit, or the refusal's text. */
  plate: { box: PlateBox; cells: Record<string, Array<{ rows: number; width: number }>> } | string;
}

declare global {
  interface Window {
    readPlatePhoto?: (path: string, points: number[][], box: PlateBox, numero: string) => Promise<PlatePhotoReading>;
  }
}

window.readPlatePhoto = async (path, points, box, numero) => {
  const image = new Image();
  image.src = photoObjectUrl(await readLocalFile(path), path);
  await image.decode();
  // Shown at half its size, as the bib step shows a large photo smaller than it is.
  image.style.width = `${image.naturalWidth / 2}px`;
  document.body.append(image);

  const canvas = document.createElement("canvas");
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext("2d")!;
  context.drawImage(image, 0, 0);
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  const samples = points.map(([x, y]) => pixels[(y * canvas.width + x) * 4]);

  let plate: PlatePhotoReading["plate"];
  try {
    const cut = extractPlateTemplates(image, box, numero);
    const cells = Object.fromEntries(
      Object.entries(cut.plantillas).map(([digit, list]) => [
        digit,
        list.map((cell) => ({ rows: cell.length, width: cell[0].length })),
      ]),
    );
    plate = { box: cut.box, cells };
  } catch (error) {
    plate = error instanceof Error ? error.message : String(error);
  }
  image.remove();
  URL.revokeObjectURL(image.src);
  return { naturalWidth: image.naturalWidth, samples, plate };
};
