import { useState } from "react";
import { errorText, useAction } from "../../api";
import { eventsApi } from "../api";
import { discardedText, requeuedText } from "./recognitionTexts";

/**
 * The event's unfinished recognition jobs: discarding them (which frees the event for publishing) and queuing failed
 * or discarded photos again. Once jobs were discarded the discard button goes, until something queues jobs again.
 */
export function useRecognitionJobs(eventId: string) {
  const [discardDone, setDiscardDone] = useState(false);
  // The card's bubble and the publish dialog both discard: one discard at a time between them.
  const actions = useAction();

  const discard = async () => {
    const outcome = await actions.run("discard", () => eventsApi.discardRecognition(eventId), {
      success: ({ discarded }) =>
        discarded === 0 ? { text: "No había trabajos de OCR pendientes", kind: "info" } : discardedText(discarded),
      failure: (error) => errorText(error, "Error al descartar el OCR"),
    });
    if (outcome.state === "done" && outcome.value.discarded > 0) setDiscardDone(true);
  };

  const retry = async () => {
    const outcome = await actions.run("retry", () => eventsApi.retryRecognition(eventId), {
      success: (result) =>
        result.pending === 0 ? { text: "No hay fotos pendientes de análisis", kind: "info" } : requeuedText(result),
      failure: (error) => errorText(error, "No se pudo reactivar el análisis"),
    });
    if (outcome.state === "done" && outcome.value.pending > 0) setDiscardDone(false);
  };

  /** Publishing was refused because jobs are pending: the discard button shows again. */
  const pendingAgain = () => setDiscardDone(false);

  return {
    discarding: actions.busy("discard"),
    retrying: actions.busy("retry"),
    discardDone,
    discard,
    retry,
    pendingAgain,
  };
}

export type RecognitionJobs = ReturnType<typeof useRecognitionJobs>;
