import type { RetentionDays, RetentionPreviewEvent } from "../types";

export const RETENTION_WINDOWS: { value: RetentionDays; label: string }[] = [
  { value: 30, label: "30 días" },
  { value: 60, label: "60 días" },
  { value: 90, label: "90 días" },
  { value: 180, label: "180 días" },
  { value: 365, label: "1 año" },
];

/** A dry run's events, with the window it was asked for. */
export interface ShownPreview {
  window: RetentionDays;
  events: RetentionPreviewEvent[];
}

export interface RetentionState {
  window: RetentionDays;
  /** null: no preview shown; an empty list of events: the last dry run found nothing. */
  preview: ShownPreview | null;
  /** The dry run under way, if any; its answer is taken only while it is still this one. */
  pendingPreview: { request: number; window: RetentionDays } | null;
  running: boolean;
}

export type RetentionAction =
  | { type: "window"; window: RetentionDays }
  | { type: "previewStarted"; request: number }
  | { type: "previewAnswered"; request: number; events: RetentionPreviewEvent[] }
  | { type: "previewFailed"; request: number }
  | { type: "runStarted" }
  | { type: "runSucceeded" }
  | { type: "runFailed" };

export const initialRetention: RetentionState = { window: 90, preview: null, pendingPreview: null, running: false };

/**
 * The purge is irreversible, so a preview stands only for the window it was made with: changing the window drops
 * the preview and any dry run still under way, and the run is offered only beside a preview of the current window.
 */
export function retentionReducer(state: RetentionState, action: RetentionAction): RetentionState {
  switch (action.type) {
    case "window":
      return action.window === state.window
        ? state
        : { ...state, window: action.window, preview: null, pendingPreview: null };
    case "previewStarted":
      return { ...state, preview: null, pendingPreview: { request: action.request, window: state.window } };
    case "previewAnswered":
      if (state.pendingPreview?.request !== action.request) return state;
      return {
        ...state,
        preview: { window: state.pendingPreview.window, events: action.events },
        pendingPreview: null,
      };
    case "previewFailed":
      return state.pendingPreview?.request === action.request ? { ...state, pendingPreview: null } : state;
    case "runStarted":
      return { ...state, running: true };
    case "runSucceeded":
      return { ...state, running: false, preview: null };
    case "runFailed":
      return { ...state, running: false };
  }
}

/** The preview that a run would purge: one of the current window that found events. */
export function runnablePreview(state: RetentionState): ShownPreview | null {
  const { preview } = state;
  return preview && preview.window === state.window && preview.events.length > 0 ? preview : null;
}

export const isPreviewing = (state: RetentionState) => state.pendingPreview !== null;
