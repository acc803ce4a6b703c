import { useCallback, useRef, useState } from "react";

export interface LatestLoad {
  /** True from the start of the latest load until its answer or failure has been handed on. */
  loading: boolean;
  /**
   * Runs `request` and hands its answer to `onAnswer`, or its failure to `onFailure`, only
   * while no newer load has been started: a superseded answer (or failure) is dropped,
   * whenever it arrives. Never rejects.
   */
  load<T>(request: () => Promise<T>, onAnswer: (answer: T) => void, onFailure: (error: unknown) => void): Promise<void>;
}

/**
 * For a screen whose loads can overlap (a filter changed while a list is loading, a second
 * account opened before the first one's answer): an older answer never overwrites a newer one.
 */
export function useLatestLoad(initiallyLoading = false): LatestLoad {
  const [loading, setLoading] = useState(initiallyLoading);
  const latest = useRef(0);

  const load = useCallback(
    async <T,>(request: () => Promise<T>, onAnswer: (answer: T) => void, onFailure: (error: unknown) => void) => {
      const ticket = ++latest.current;
      setLoading(true);
      let answer: T;
      try {
        answer = await request();
      } catch (error) {
        if (ticket !== latest.current) return;
        setLoading(false);
        onFailure(error);
        return;
      }
      if (ticket !== latest.current) return;
      setLoading(false);
      onAnswer(answer);
    },
    [],
  );

  return { loading, load };
}
