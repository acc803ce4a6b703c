/** One photo's conversion: its result, or the text that stops the batch. */
export type Conversion<T> = { ok: true; value: T } | { ok: false; failure: string };

export type ConversionRun<T> =
  | { outcome: "converted"; results: T[] }
  | { outcome: "failed"; index: number; failure: string }
  | { outcome: "abandoned" };

export interface ConversionHooks<T = unknown> {
  /** Called as photo `index` starts converting. */
  onStart?: (index: number) => void;
  /** Called as photo `index` has converted, or failed to. */
  onEnd?: (index: number, conversion: Conversion<T>) => void;
  /** True once the batch is no longer wanted (the wizard closed or opened anew). */
  abandoned?: () => boolean;
}

/** The widest setting measured (bench/conversion-width.md); wider would only add memory untested. */
const WIDEST_MEASURED = 8;

/**
 * How many conversions run at once: one per core, each ImageMagick process on one thread (the host
 * sets its thread limit). Measured fastest against half the cores and against ImageMagick's own threads.
 */
export function conversionConcurrency(hardwareConcurrency: number | undefined): number {
  const cores = Math.floor(hardwareConcurrency ?? 0);
  return Number.isFinite(cores) ? Math.max(1, Math.min(WIDEST_MEASURED, cores)) : 1;
}

/**
 * Converts photos 0 … count − 1, starting them in order with at most `concurrency` running.
 * Results are kept by index whatever order they finish in. After a failure nothing new
 * starts, the running ones are awaited, and the lowest-numbered failure is the one told.
 */
export async function runConversions<T>(
  count: number,
  concurrency: number,
  convert: (index: number) => Promise<Conversion<T>>,
  hooks: ConversionHooks<T> = {},
): Promise<ConversionRun<T>> {
  const abandoned = hooks.abandoned ?? (() => false);
  const results = new Array<T>(count);
  const run: { next: number; failed: { index: number; failure: string } | null } = { next: 0, failed: null };
  const mayStart = () => run.next < count && run.failed === null && !abandoned();

  const lane = async () => {
    while (mayStart()) {
      const index = run.next;
      run.next += 1;
      hooks.onStart?.(index);
      let conversion: Conversion<T>;
      try {
        conversion = await convert(index);
      } catch (error) {
        conversion = { ok: false, failure: String(error) };
      }
      if (conversion.ok) results[index] = conversion.value;
      else if (run.failed === null || index < run.failed.index) run.failed = { index, failure: conversion.failure };
      hooks.onEnd?.(index, conversion);
    }
  };
  await Promise.all(Array.from({ length: Math.min(Math.max(1, concurrency), count) }, lane));

  if (abandoned()) return { outcome: "abandoned" };
  if (run.failed !== null) return { outcome: "failed", ...run.failed };
  return { outcome: "converted", results };
}
