// Every wait of the UI and desktop suites is written for a quiet machine and stretched by one
// factor: scripts/test sets it (larger on a busy machine, `scripts/test --busy`); unset, it is 1.
export const WAIT_FACTOR_VARIABLE = "BRISALEN_WAIT_FACTOR";

function factorFrom(text: string | undefined): number {
  if (text === undefined || text.trim() === "") return 1;
  const factor = Number(text);
  if (!Number.isFinite(factor) || factor < 1) {
    throw new Error(`${WAIT_FACTOR_VARIABLE} must be a number of at least 1, not "${text}"`);
  }
  return factor;
}

export const waitFactor = factorFrom(process.env[WAIT_FACTOR_VARIABLE]);

/** A wait of `ms` on a quiet machine, as long as this machine needs. */
export const scaled = (ms: number): number => Math.round(ms * waitFactor);
