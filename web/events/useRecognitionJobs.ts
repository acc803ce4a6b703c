import { message } from "antd";
import { useState } from "react";
import { errorText } from "../api";
import { eventsApi } from "./api";
import { discardedText, requeuedText } from "./recognitionTexts";
import { useOneRun } from "./useOneRun";

/**
 * The event's unfinished recognition jobs: discarding them (which frees the event for publishing) and queuing failed
 * or discarded photos again. Once jobs were discarded the discard button goes, until something queues jobs again.
 */
export function useRecognitionJobs(eventId: string) {
  const [discarding, setDiscarding] = useState(false);
  const [retrying, setRetrying] = useState(false);
  const [discardDone, setDiscardDone] = useState(false);
  // The card's bubble and the publish dialog both discard: one discard at a time between them.
  const oneRun = useOneRun();

  const discard = () =>
    oneRun("discard", async () => {
      setDiscarding(true);
      try {
        const { discarded } = await eventsApi.discardRecognition(eventId);
        if (discarded === 0) {
          void message.info("No había trabajos de OCR pendientes");
        } else {
          void message.success(discardedText(discarded));
          setDiscardDone(true);
        }
      } catch (error) {
        void message.error(errorText(error, "Error al descartar el OCR"));
      } finally {
        setDiscarding(false);
      }
    });

  const retry = () =>
    oneRun("retry", async () => {
      setRetrying(true);
      try {
        const result = await eventsApi.retryRecognition(eventId);
        if (result.pending === 0) {
          void message.info("No hay fotos pendientes de análisis");
        } else {
          void message.success(requeuedText(result));
          setDiscardDone(false);
        }
      } catch (error) {
        void message.error(errorText(error, "No se pudo reactivar el análisis"));
      } finally {
        setRetrying(false);
      }
    });

  /** Publishing was refused because jobs are pending: the discard button shows again. */
  const pendingAgain = () => setDiscardDone(false);

  return { discarding, retrying, discardDone, discard, retry, pendingAgain };
}

export type RecognitionJobs = ReturnType<typeof useRecognitionJobs>;
