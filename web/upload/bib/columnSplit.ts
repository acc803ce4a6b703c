import type { GrayMatrix } from "./grayLevels";

/** A range of columns [start, end), end exclusive. */
export type ColumnRange = [number, number];

interface Run {
  start: number;
  width: number;
  digits: number;
}

function inkRuns(matrix: GrayMatrix, width: number): ColumnRange[] {
  let lo = Infinity;
  let hi = -Infinity;
  for (const row of matrix) {
    for (const value of row) {
      if (value < lo) lo = value;
      if (value > hi) hi = value;
    }
  }
  const threshold = lo + 0.35 * (hi - lo);
  const minInk = Math.max(1, Math.round(0.04 * matrix.length));
  const runs: ColumnRange[] = [];
  let open = -1;
  for (let x = 0; x < width; x += 1) {
    let ink = 0;
    for (const row of matrix) if (row[x] < threshold) ink += 1;
    if (ink >= minInk) {
      if (open < 0) open = x;
    } else if (open >= 0) {
      runs.push([open, x]);
      open = -1;
    }
  }
  if (open >= 0) runs.push([open, width]);
  return runs;
}

/** The run with the widest digits; the leftmost on equal widths. */
function widestDigits(runs: Run[]): Run {
  let best = runs[0];
  for (const run of runs) if (run.width / run.digits > best.width / best.digits) best = run;
  return best;
}

/**
 * Splits a plate's box into the column ranges of its n digits: runs of dark columns, narrow
 * specks dropped, digits allotted to the runs by their widths, each run cut into equal parts.
 */
export function splitColumns(matrix: GrayMatrix, n: number): ColumnRange[] {
  if (matrix.length === 0 || matrix[0].length === 0) return [];
  const width = matrix[0].length;
  const whole: ColumnRange[] = [[0, width]];

  let ranges = inkRuns(matrix, width);
  if (ranges.length === 0) ranges = whole;
  const minWidth = Math.max(2, Math.round((0.12 * width) / n));
  ranges = ranges.filter(([start, end]) => end - start >= minWidth);
  if (ranges.length === 0) ranges = whole;

  const total = ranges.reduce((sum, [start, end]) => sum + end - start, 0);
  const runs: Run[] = ranges.map(([start, end]) => ({
    start,
    width: end - start,
    digits: Math.max(1, Math.round(((end - start) * n) / total)),
  }));
  const allotted = () => runs.reduce((sum, run) => sum + run.digits, 0);

  while (allotted() > n) {
    const shared = runs.filter((run) => run.digits > 1);
    if (shared.length === 0) break;
    widestDigits(shared).digits -= 1;
  }
  while (allotted() < n) widestDigits(runs).digits += 1;

  const parts: ColumnRange[] = [];
  for (const run of runs) {
    const step = run.width / run.digits;
    for (let p = 0; p < run.digits; p += 1) {
      parts.push([Math.round(run.start + p * step), Math.round(run.start + (p + 1) * step)]);
    }
  }
  return parts.slice(0, n);
}
