import { message } from "antd";
import { useReducer, useRef } from "react";
import { errorText } from "../../api";
import { previewRetention, runRetention } from "../api";
import type { RetentionDays } from "../types";
import { initialRetention, isPreviewing, retentionReducer, runnablePreview } from "./retentionState";
import { completedText, skippedText } from "./retentionTexts";

/** The retention card's window, dry run and real run. */
export function useRetention() {
  const [state, dispatch] = useReducer(retentionReducer, initialRetention);
  // The dry run whose answer still counts; 0 once the window has changed.
  const currentRequest = useRef(0);
  const requests = useRef(0);
  // The state's flag comes with the next render; a second confirmation (Enter held) may come first.
  const runningNow = useRef(false);

  const setWindow = (window: RetentionDays) => {
    if (window !== state.window) currentRequest.current = 0;
    dispatch({ type: "window", window });
  };

  const preview = async () => {
    const request = ++requests.current;
    currentRequest.current = request;
    dispatch({ type: "previewStarted", request });
    try {
      const answer = await previewRetention(state.window);
      dispatch({ type: "previewAnswered", request, events: answer.events });
      if (currentRequest.current === request && answer.events.length === 0) {
        void message.info("No hay eventos archivados pendientes de retención");
      }
    } catch (error) {
      dispatch({ type: "previewFailed", request });
      if (currentRequest.current === request) void message.error(errorText(error, "Error al previsualizar la retención"));
    }
  };

  const run = async () => {
    const previewed = runnablePreview(state);
    if (!previewed || runningNow.current) return;
    runningNow.current = true;
    dispatch({ type: "runStarted" });
    try {
      // The window of the preview the operator confirmed, which is the window shown.
      const result = await runRetention(previewed.window);
      void message.success(completedText(result));
      const skipped = skippedText(result);
      if (skipped) void message.warning(skipped, 8);
      dispatch({ type: "runSucceeded" });
    } catch (error) {
      dispatch({ type: "runFailed" });
      void message.error(errorText(error, "Error al ejecutar la retención"));
    } finally {
      runningNow.current = false;
    }
  };

  return {
    window: state.window,
    setWindow,
    preview: state.preview,
    runnable: runnablePreview(state),
    previewing: isPreviewing(state),
    running: state.running,
    previewRetention: preview,
    runRetention: run,
  };
}
