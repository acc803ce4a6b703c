import { useCallback, useEffect, useMemo, useRef, useState } from "react";

export interface LatestLoad {
  /** True from the start of the latest load until its answer or failure has been handed on. */
  loading: boolean;
  /**
   * Runs `request` and hands its answer to `onAnswer`, or its failure to `onFailure`, only
   * while no newer load has been started, the load has not been dropped and the screen is
   * still shown: any other answer (or failure) is dropped, whenever it arrives. Never rejects.
   */
  load<T>(request: () => Promise<T>, onAnswer: (answer: T) => void, onFailure: (error: unknown) => void): Promise<void>;
  /** Whether a load runs now; true at once, where `loading` follows with the next render. */
  running(): boolean;
  /** Gives up the load under way: its answer or failure is dropped whenever it comes. */
  drop(): void;
}

/**
 * For a screen whose loads can overlap (a filter changed while a list is loading, a second
 * account opened before the first one's answer): an older answer never overwrites a newer one.
 */
export function useLatestLoad(initiallyLoading = false): LatestLoad {
  const [loading, setLoading] = useState(initiallyLoading);
  const latest = useRef(0);
  const inFlight = useRef(false);
  // Checked when an answer comes rather than dropping loads on unmount: a screen mounted
  // twice in development unmounts once in between and must still take its first answer.
  const shown = useRef(true);

  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);

  const load = useCallback(
    async <T>(request: () => Promise<T>, onAnswer: (answer: T) => void, onFailure: (error: unknown) => void) => {
      const ticket = ++latest.current;
      inFlight.current = true;
      setLoading(true);
      const counts = () => {
        if (ticket !== latest.current) return false;
        inFlight.current = false;
        if (!shown.current) return false;
        setLoading(false);
        return true;
      };
      let answer: T;
      try {
        answer = await request();
      } catch (error) {
        if (counts()) onFailure(error);
        return;
      }
      if (counts()) onAnswer(answer);
    },
    [],
  );

  const running = useCallback(() => inFlight.current, []);

  const drop = useCallback(() => {
    latest.current += 1;
    if (!inFlight.current) return;
    inFlight.current = false;
    setLoading(false);
  }, []);

  return useMemo(() => ({ loading, load, running, drop }), [loading, load, running, drop]);
}

export interface LoadedValue<T> {
  /** The latest answer; kept while a reload runs, and after a failed one. */
  value: T | undefined;
  loading: boolean;
  /** The latest load's failure, cleared by the next answer; null while there is none. */
  failure: unknown;
  /** Loads again now, dropping the answer of a load under way. */
  reload(): Promise<void>;
  /** "Actualizar": nothing while a load runs, which brings the answer anyway. */
  refresh(): void;
  /** Changes the shown value in place (an edit the back end has confirmed). */
  change(update: (value: T | undefined) => T | undefined): void;
}

export interface LoadedValueOptions<T> {
  /** The value shown before the first answer. */
  initial?: T;
  /** Called with each answer that is taken, after it is shown. */
  onAnswer?: (answer: T) => void;
  /** Called with each failure that is taken (the place for a screen's toast). */
  onFailure?: (error: unknown) => void;
}

/**
 * A resource the screen shows, loaded again whenever `request` changes (give a `useCallback`
 * keyed by what the answer depends on; null waits, such as for the record it belongs to).
 */
export function useLoadedValue<T>(
  request: (() => Promise<T>) | null,
  options: LoadedValueOptions<T> = {},
): LoadedValue<T> {
  const { load, loading, running } = useLatestLoad(request !== null);
  const [value, setValue] = useState<T | undefined>(options.initial);
  const [failure, setFailure] = useState<unknown>(null);
  // The callbacks are read when an answer comes, so a new closure on every render reloads nothing.
  const handlers = useRef(options);
  useEffect(() => {
    handlers.current = options;
  });

  const reload = useCallback(async () => {
    if (request === null) return;
    await load(
      request,
      (answer) => {
        setValue(answer);
        setFailure(null);
        handlers.current.onAnswer?.(answer);
      },
      (error) => {
        setFailure(error);
        handlers.current.onFailure?.(error);
      },
    );
  }, [load, request]);

  // A screen mounted twice over in development asks once; a new request asks again.
  const asked = useRef<(() => Promise<T>) | null>(null);
  useEffect(() => {
    if (request === asked.current) return;
    asked.current = request;
    void reload();
  }, [reload, request]);

  const refresh = useCallback(() => {
    if (!running()) void reload();
  }, [reload, running]);

  const change = useCallback((update: (value: T | undefined) => T | undefined) => setValue(update), []);

  return { value, loading, failure, reload, refresh, change };
}
