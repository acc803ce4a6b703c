import { useCallback, useEffect, useRef } from "react";

// A window that is hidden gets no animation frames: the title still moves, a little later.
const HIDDEN_WINDOW_MS = 250;

/**
 * Runs `flush` at most once per animation frame however often `schedule` is called, so a
 * batch of thousands of photos renders its progress once a frame, not once a photo.
 */
export function useFrameFlush(flush: () => void): () => void {
  const latest = useRef(flush);
  const pending = useRef<{ frame: number; timer: number } | null>(null);
  useEffect(() => {
    latest.current = flush;
  });
  const run = useCallback(() => {
    const scheduled = pending.current;
    if (!scheduled) return;
    cancelAnimationFrame(scheduled.frame);
    clearTimeout(scheduled.timer);
    pending.current = null;
    latest.current();
  }, []);
  useEffect(
    () => () => {
      if (!pending.current) return;
      cancelAnimationFrame(pending.current.frame);
      clearTimeout(pending.current.timer);
      pending.current = null;
    },
    [],
  );
  return useCallback(() => {
    if (pending.current) return;
    pending.current = { frame: requestAnimationFrame(run), timer: window.setTimeout(run, HIDDEN_WINDOW_MS) };
  }, [run]);
}
