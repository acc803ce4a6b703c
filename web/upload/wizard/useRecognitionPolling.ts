import { useEffect, useRef } from "react";
import { fetchRecognitionStatus } from "../api";
import type { RecognitionStatus } from "../types";

export const POLL_INTERVAL_MS = 8000;

/**
 * Asks for the event's recognition status at once and then every 8 s while `active`, each
 * request on time whether or not the one before has answered. Answers and failures that
 * arrive after the step was left are dropped.
 */
export function useRecognitionPolling(active: boolean, eventId: string, onAnswer: (status: RecognitionStatus) => void) {
  const handler = useRef(onAnswer);
  useEffect(() => {
    handler.current = onAnswer;
  });

  useEffect(() => {
    if (!active) return;
    let polling = true;
    const ask = async () => {
      try {
        const status = await fetchRecognitionStatus(eventId);
        if (polling) handler.current(status);
      } catch (error) {
        if (polling) console.warn("No se pudo consultar el progreso del OCR:", error);
      }
    };
    void ask();
    const timer = window.setInterval(() => void ask(), POLL_INTERVAL_MS);
    return () => {
      polling = false;
      window.clearInterval(timer);
    };
  }, [active, eventId]);
}
