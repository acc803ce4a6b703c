import { useCallback, useEffect, useRef } from "react";

/**
 * Numbers the wizard's openings. A chain of awaited calls keeps the number it started
 * with and checks it after every await: once the wizard has been closed, opened anew or
 * unmounted, an old chain writes nothing and starts nothing.
 */
export function useBatchGeneration() {
  const generation = useRef(0);
  useEffect(
    () => () => {
      generation.current += 1;
    },
    [],
  );
  const begin = useCallback(() => ++generation.current, []);
  const current = useCallback(() => generation.current, []);
  return { begin, current };
}
