import { message } from "antd";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";

/** A toast: its text, or the text with its kind and how many seconds it stays; nothing shows none. */
export type Toast =
  string | { text: string; kind?: "success" | "info" | "warning" | "error"; seconds?: number } | null | undefined;

export interface ActionToasts<T> {
  /** Shown when the action ends well; a success toast unless it says otherwise. */
  success?: Toast | ((value: T) => Toast);
  /** Shown when it fails; an error toast unless it says otherwise. */
  failure?: Toast | ((error: unknown) => Toast);
}

/** How a run ended: "skipped" when a run of the same key still went and this one never started. */
export type ActionOutcome<T> = { state: "done"; value: T } | { state: "failed"; error: unknown } | { state: "skipped" };

export interface Actions {
  /**
   * Runs `action` unless the last run of the same key still goes: a second click, a repeated
   * Enter or a bubble confirmed again does nothing. A busy button is not enough: Enter in a
   * form's field submits past it, a redraw comes too late for a key held down, and some
   * buttons show no busy state at all. Never rejects: a failure is shown and answered.
   */
  run<T>(key: string, action: () => Promise<T>, toasts?: ActionToasts<T>): Promise<ActionOutcome<T>>;
  /** The busy mark: whether a run of this key goes, as of the last render. */
  busy(key: string): boolean;
}

function show(toast: Toast, kind: "success" | "error") {
  if (toast === null || toast === undefined) return;
  const { text, kind: shownKind = kind, seconds } = typeof toast === "string" ? { text: toast } : toast;
  if (seconds === undefined) void message[shownKind](text);
  else void message[shownKind](text, seconds);
}

/** The screen's actions, each run with its busy mark, its toasts and one run per key at a time. */
export function useAction(): Actions {
  const running = useRef(new Set<string>());
  const [busyKeys, setBusyKeys] = useState<ReadonlySet<string>>(new Set());
  const shown = useRef(true);

  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);

  const mark = useCallback(() => {
    if (shown.current) setBusyKeys(new Set(running.current));
  }, []);

  const run = useCallback(
    async <T>(key: string, action: () => Promise<T>, toasts: ActionToasts<T> = {}): Promise<ActionOutcome<T>> => {
      if (running.current.has(key)) return { state: "skipped" };
      running.current.add(key);
      mark();
      try {
        const value = await action();
        show(typeof toasts.success === "function" ? toasts.success(value) : toasts.success, "success");
        return { state: "done", value };
      } catch (error) {
        show(typeof toasts.failure === "function" ? toasts.failure(error) : toasts.failure, "error");
        return { state: "failed", error };
      } finally {
        running.current.delete(key);
        mark();
      }
    },
    [mark],
  );

  const busy = useCallback((key: string) => busyKeys.has(key), [busyKeys]);

  return useMemo(() => ({ run, busy }), [run, busy]);
}
