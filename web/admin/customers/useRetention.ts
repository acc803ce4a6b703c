import { message } from "antd";
import { useReducer, useRef } from "react";
import { errorText, useAction, useLatestLoad } from "../../api";
import { previewRetention, runRetention } from "../api";
import type { RetentionDays } from "../types";
import { initialRetention, isPreviewing, retentionReducer, runnablePreview } from "./retentionState";
import { completedText, skippedText } from "./retentionTexts";

/** The retention card's window, dry run and real run. */
export function useRetention() {
  const [state, dispatch] = useReducer(retentionReducer, initialRetention);
  const requests = useRef(0);
  // A dry run's answer counts only for the window it was asked for: a new window drops it.
  const dryRun = useLatestLoad();
  const actions = useAction();

  const setWindow = (window: RetentionDays) => {
    if (window !== state.window) dryRun.drop();
    dispatch({ type: "window", window });
  };

  const preview = async () => {
    const request = ++requests.current;
    dispatch({ type: "previewStarted", request });
    await dryRun.load(
      () => previewRetention(state.window),
      (answer) => {
        dispatch({ type: "previewAnswered", request, events: answer.events });
        if (answer.events.length === 0) void message.info("No hay eventos archivados pendientes de retención");
      },
      (error) => {
        dispatch({ type: "previewFailed", request });
        void message.error(errorText(error, "Error al previsualizar la retención"));
      },
    );
  };

  const run = async () => {
    const previewed = runnablePreview(state);
    if (!previewed) return;
    const outcome = await actions.run(
      "run",
      // The window of the preview the operator confirmed, which is the window shown.
      () => {
        dispatch({ type: "runStarted" });
        return runRetention(previewed.window);
      },
      { success: completedText, failure: (error) => errorText(error, "Error al ejecutar la retención") },
    );
    if (outcome.state === "done") {
      const skipped = skippedText(outcome.value);
      if (skipped) void message.warning(skipped, 8);
      dispatch({ type: "runSucceeded" });
    } else if (outcome.state === "failed") {
      dispatch({ type: "runFailed" });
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
