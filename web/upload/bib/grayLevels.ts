/** A grey-level image: one row per pixel row, top to bottom; 0 black, 255 white. */
export type GrayMatrix = number[][];

/**
 * Luminance of RGBA pixels (alpha ignored), as whole grey levels, halves upward. Weighted in
 * thousandths so an exact half such as (0, 36, 12) → 22.5 is never lost to a float just under it.
 */
export function toGray(rgba: ArrayLike<number>, width: number, height: number): GrayMatrix {
  const rows: GrayMatrix = [];
  for (let y = 0; y < height; y += 1) {
    const row = new Array<number>(width);
    for (let x = 0; x < width; x += 1) {
      const i = (y * width + x) * 4;
      row[x] = Math.floor((299 * rgba[i] + 587 * rgba[i + 1] + 114 * rgba[i + 2] + 500) / 1000);
    }
    rows.push(row);
  }
  return rows;
}
