/** A grey-level image: one row per pixel row, top to bottom; 0 black, 255 white. */
export type GrayMatrix = number[][];

/** Luminance of RGBA pixels (alpha ignored), as whole grey levels. */
export function toGray(rgba: ArrayLike<number>, width: number, height: number): GrayMatrix {
  const rows: GrayMatrix = [];
  for (let y = 0; y < height; y += 1) {
    const row = new Array<number>(width);
    for (let x = 0; x < width; x += 1) {
      const i = (y * width + x) * 4;
      row[x] = Math.round(0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2]);
    }
    rows.push(row);
  }
  return rows;
}
