/** What the events list knows of its latest load: nothing yet, an answer (for filters or none), or a failure. */
export type EventsLoadOutcome = { kind: "pending" } | { kind: "answered"; filtered: boolean } | { kind: "failed" };

export type EventsEmptyState =
  | { kind: "pending" }
  | { kind: "none"; text: string }
  | { kind: "no-match"; text: string }
  | { kind: "failed"; text: string };

export const NO_EVENTS_YET = "Todavía no hay eventos. Crea el primero con «Nuevo Evento».";
export const NO_EVENT_MATCHES = "Ningún evento coincide con la búsqueda.";
export const EVENTS_LOAD_FAILED = "No se pudieron cargar los eventos.";

/** Whether a load asks for less than every event: any search text as typed (blanks are sent too), or a status. */
export const isFiltered = (search: string, status: string | undefined) => search !== "" || !!status;

/**
 * What an empty table says. A failure is said as such, never as an empty account; "no events yet" only after an
 * unfiltered answer came back empty.
 */
export function eventsEmptyState(outcome: EventsLoadOutcome): EventsEmptyState {
  switch (outcome.kind) {
    case "pending":
      return { kind: "pending" };
    case "failed":
      return { kind: "failed", text: EVENTS_LOAD_FAILED };
    case "answered":
      return outcome.filtered ? { kind: "no-match", text: NO_EVENT_MATCHES } : { kind: "none", text: NO_EVENTS_YET };
  }
}
