import { useCallback, useRef, useState } from "react";
import type { DorsalConfig } from "../api";
import { fetchDorsalConfig } from "./api";
import {
  DEFAULT_EXPECTED_DIGITS,
  dorsalConfigOf,
  emptyPlateSet,
  withExpectedDigits,
  withPlate,
  withStoredConfig,
  withoutPlate,
  type PlateSet,
  type ReferencePlate,
} from "./plateSet";

type StoredLoad = { state: "pending"; answer: Promise<boolean> } | { state: "loaded" } | { state: "failed" };

/** The wizard's plate set: the event's stored bib configuration and the plates marked since opening. */
export function useBibConfiguration() {
  const [plateSet, setPlateSetState] = useState(emptyPlateSet);
  const current = useRef(plateSet);
  const digitsTouched = useRef(false);
  const stored = useRef<StoredLoad>({ state: "failed" });

  const setPlateSet = useCallback((next: PlateSet) => {
    current.current = next;
    setPlateSetState(next);
  }, []);

  /** Asks for the stored configuration; its answer joins the set whenever it comes, while `wanted`. */
  const loadStored = useCallback(
    (eventId: string, wanted: () => boolean): Promise<boolean> => {
      const answer = fetchDorsalConfig(eventId).then(
        (config) => {
          if (!wanted()) return false;
          setPlateSet(withStoredConfig(current.current, config, digitsTouched.current));
          stored.current = { state: "loaded" };
          return true;
        },
        () => {
          if (wanted()) stored.current = { state: "failed" };
          return false;
        },
      );
      stored.current = { state: "pending", answer };
      return answer;
    },
    [setPlateSet],
  );

  const reset = useCallback(() => {
    digitsTouched.current = false;
    setPlateSet(emptyPlateSet());
  }, [setPlateSet]);

  const setExpectedDigits = useCallback(
    (digits: number): number => {
      digitsTouched.current = true;
      const { set, removed } = withExpectedDigits(current.current, digits);
      setPlateSet(set);
      return removed;
    },
    [setPlateSet],
  );

  const addPlate = useCallback((plate: ReferencePlate) => setPlateSet(withPlate(current.current, plate)), [setPlateSet]);
  const removePlate = useCallback((index: number) => setPlateSet(withoutPlate(current.current, index)), [setPlateSet]);

  /**
   * What "Continuar" saves. Without the stored configuration, saving would replace the event's
   * templates with an empty set: it is asked for again first, and when it still cannot be read
   * and the photographer changed nothing, nothing is saved (null).
   */
  const configToSave = useCallback(
    async (eventId: string, wanted: () => boolean): Promise<DorsalConfig | null> => {
      let load = stored.current;
      if (load.state === "pending") await load.answer;
      load = stored.current;
      if (load.state === "failed") await loadStored(eventId, wanted);
      const set = current.current;
      const untouched = set.plates.length === 0 && set.expectedDigits === DEFAULT_EXPECTED_DIGITS;
      if (stored.current.state !== "loaded" && untouched) return null;
      return dorsalConfigOf(set);
    },
    [loadStored],
  );

  return { plateSet, reset, loadStored, setExpectedDigits, addPlate, removePlate, configToSave };
}
