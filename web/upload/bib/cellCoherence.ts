import type { GrayMatrix } from "./grayLevels";

/** Pearson correlation of the common top-left area of two cells; 0 when too small or flat. */
export function cellCoherence(a: GrayMatrix, b: GrayMatrix): number {
  const rows = Math.min(a.length, b.length);
  const cols = Math.min(a[0]?.length ?? 0, b[0]?.length ?? 0);
  if (rows < 4 || cols < 4) return 0;

  let sumA = 0;
  let sumB = 0;
  for (let y = 0; y < rows; y += 1) {
    for (let x = 0; x < cols; x += 1) {
      sumA += a[y][x];
      sumB += b[y][x];
    }
  }
  const count = rows * cols;
  const meanA = sumA / count;
  const meanB = sumB / count;
  let cross = 0;
  let squaresA = 0;
  let squaresB = 0;
  for (let y = 0; y < rows; y += 1) {
    for (let x = 0; x < cols; x += 1) {
      const da = a[y][x] - meanA;
      const db = b[y][x] - meanB;
      cross += da * db;
      squaresA += da * da;
      squaresB += db * db;
    }
  }
  if (squaresA === 0 || squaresB === 0) return 0;
  return cross / Math.sqrt(squaresA * squaresB);
}
