import { expect, it } from "vitest";
import { eventsEmptyState, isFiltered, type EventsLoadOutcome } from "./eventsEmptyState";

it.each<[string, EventsLoadOutcome, ReturnType<typeof eventsEmptyState>]>([
  ["nothing answered yet", { kind: "pending" }, { kind: "pending" }],
  [
    "an unfiltered empty answer",
    { kind: "answered", filtered: false },
    { kind: "none", text: "Todavía no hay eventos. Crea el primero con «Nuevo Evento»." },
  ],
  [
    "a filtered empty answer",
    { kind: "answered", filtered: true },
    { kind: "no-match", text: "Ningún evento coincide con la búsqueda." },
  ],
  ["a failed load", { kind: "failed" }, { kind: "failed", text: "No se pudieron cargar los eventos." }],
])("%s", (_name, outcome, state) => {
  expect(eventsEmptyState(outcome)).toEqual(state);
});

it.each<[string, string, string | undefined, boolean]>([
  ["no search, no status", "", undefined, false],
  ["a search", "maratón", undefined, true],
  // Sent as typed, so the back end filters by it.
  ["blanks only", "  ", undefined, true],
  ["a status", "", "ready", true],
])("isFiltered: %s", (_name, search, status, filtered) => {
  expect(isFiltered(search, status)).toBe(filtered);
});
