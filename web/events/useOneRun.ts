import { useCallback, useRef } from "react";

/**
 * Runs each action once at a time, by key: a second click, a repeated Enter or a bubble confirmed again while the
 * last run still goes does nothing. A busy button is not enough: Enter in a form's field submits past it, a redraw
 * comes too late for a key held down, and some buttons show no busy state at all.
 */
export function useOneRun(): (key: string, action: () => Promise<void>) => Promise<void> {
  const running = useRef(new Set<string>());
  return useCallback(async (key, action) => {
    if (running.current.has(key)) return;
    running.current.add(key);
    try {
      await action();
    } finally {
      running.current.delete(key);
    }
  }, []);
}
