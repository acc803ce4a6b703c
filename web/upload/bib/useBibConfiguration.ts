import { message } from "antd";
import { useCallback, useRef, useState } from "react";
import type { DorsalConfig } from "../../api";
import { fetchBibConfig } from "../api";
import {
  DEFAULT_EXPECTED_DIGITS,
  bibConfigOf,
  emptyPlateSet,
  withExpectedDigits,
  withPlate,
  withStoredConfig,
  withoutPlate,
  type PlateSet,
  type ReferencePlate,
} from "./plateSet";
import { removedPlatesText } from "./plateMarking";
import { settlesWithin } from "./settlesWithin";

type StoredLoad = { state: "pending"; answer: Promise<boolean> } | { state: "loaded" } | { state: "failed" };

/** How long "Continuar" waits for the stored configuration before going on without it. */
export const STORED_CONFIG_WAIT_MS = 10_000;

/** The wizard's plate set: the event's stored bib configuration and the plates marked since opening. */
export function useBibConfiguration() {
  const [plateSet, setPlateSetState] = useState(emptyPlateSet);
  const current = useRef(plateSet);
  const digitsTouched = useRef(false);
  const stored = useRef<StoredLoad>({ state: "failed" });
  // Only the latest load's answer counts: one given up on is dropped whenever it comes.
  const latestLoad = useRef(0);

  const setPlateSet = useCallback((next: PlateSet) => {
    current.current = next;
    setPlateSetState(next);
  }, []);

  /** Asks for the stored configuration; its answer joins the set whenever it comes, while `wanted`. */
  const loadStored = useCallback(
    (eventId: string, wanted: () => boolean): Promise<boolean> => {
      const ticket = ++latestLoad.current;
      const counts = () => wanted() && latestLoad.current === ticket;
      const answer = fetchBibConfig(eventId).then(
        (config) => {
          if (!counts()) return false;
          const { set, removed } = withStoredConfig(current.current, config, digitsTouched.current);
          setPlateSet(set);
          stored.current = { state: "loaded" };
          if (removed > 0) void message.info(removedPlatesText(removed, set.expectedDigits));
          return true;
        },
        () => {
          if (counts()) stored.current = { state: "failed" };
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

  const addPlate = useCallback(
    (plate: ReferencePlate) => setPlateSet(withPlate(current.current, plate)),
    [setPlateSet],
  );
  const removePlate = useCallback((index: number) => setPlateSet(withoutPlate(current.current, index)), [setPlateSet]);

  /**
   * What "Continuar" saves. Without the stored configuration, saving would replace the event's
   * templates with an empty set: it is asked for again first, and when it still cannot be read
   * and the photographer changed nothing, nothing is saved (null). A load that does not answer
   * within STORED_CONFIG_WAIT_MS in all counts as failed, so the upload never waits for ever.
   */
  const configToSave = useCallback(
    async (eventId: string, wanted: () => boolean): Promise<DorsalConfig | null> => {
      const deadline = Date.now() + STORED_CONFIG_WAIT_MS;
      const awaitLoad = async (answer: Promise<boolean>) => {
        if (await settlesWithin(answer, deadline - Date.now())) return;
        latestLoad.current += 1;
        stored.current = { state: "failed" };
      };
      const load = stored.current;
      if (load.state === "pending") await awaitLoad(load.answer);
      if (stored.current.state === "failed" && Date.now() < deadline && wanted())
        await awaitLoad(loadStored(eventId, wanted));
      const set = current.current;
      const untouched = set.plates.length === 0 && set.expectedDigits === DEFAULT_EXPECTED_DIGITS;
      if (stored.current.state !== "loaded" && untouched) return null;
      return bibConfigOf(set);
    },
    [loadStored],
  );

  return { plateSet, reset, loadStored, setExpectedDigits, addPlate, removePlate, configToSave };
}
