import { describe, expect, it } from "vitest";
import {
  initialRetention,
  isPreviewing,
  retentionReducer,
  runnablePreview,
  type RetentionAction,
  type RetentionState,
} from "./retentionState";

const event = {
  id: "e1",
  title: "Media Maratón",
  bunnyFolder: "MEDIA",
  lastActivity: "2024-01-01T00:00:00Z",
  photos: 40,
};

const after = (...actions: RetentionAction[]): RetentionState => actions.reduce(retentionReducer, initialRetention);

describe("retention preview and run", () => {
  it("starts on 90 days with nothing previewed", () => {
    expect(after()).toEqual({ window: 90, preview: null, pendingPreview: null, running: false });
  });

  it("offers the run beside a preview of the current window that found events", () => {
    const state = after(
      { type: "previewStarted", request: 1 },
      { type: "previewAnswered", request: 1, events: [event] },
    );
    expect(runnablePreview(state)).toEqual({ window: 90, events: [event] });
    expect(isPreviewing(state)).toBe(false);
  });

  it("offers no run when the dry run found nothing, though the empty preview is shown", () => {
    const state = after({ type: "previewStarted", request: 1 }, { type: "previewAnswered", request: 1, events: [] });
    expect(state.preview).toEqual({ window: 90, events: [] });
    expect(runnablePreview(state)).toBeNull();
  });

  it.each<[string, RetentionAction[]]>([
    [
      "the window changes after the preview",
      [
        { type: "previewStarted", request: 1 },
        { type: "previewAnswered", request: 1, events: [event] },
        { type: "window", window: 365 },
      ],
    ],
    [
      "the window changes while the dry run is under way",
      [
        { type: "previewStarted", request: 1 },
        { type: "window", window: 30 },
        { type: "previewAnswered", request: 1, events: [event] },
      ],
    ],
    [
      "an older dry run answers after a newer one started",
      [
        { type: "previewStarted", request: 1 },
        { type: "window", window: 180 },
        { type: "previewStarted", request: 2 },
        { type: "previewAnswered", request: 1, events: [event] },
      ],
    ],
    [
      "a new dry run starts",
      [
        { type: "previewStarted", request: 1 },
        { type: "previewAnswered", request: 1, events: [event] },
        { type: "previewStarted", request: 2 },
      ],
    ],
    [
      "the dry run fails",
      [
        { type: "previewStarted", request: 1 },
        { type: "previewFailed", request: 1 },
      ],
    ],
    [
      "a run succeeds",
      [
        { type: "previewStarted", request: 1 },
        { type: "previewAnswered", request: 1, events: [event] },
        { type: "runStarted" },
        { type: "runSucceeded" },
      ],
    ],
  ])("shows no preview and offers no run when %s", (_case, actions) => {
    const state = after(...actions);
    expect(state.preview).toBeNull();
    expect(runnablePreview(state)).toBeNull();
  });

  it("takes the newer dry run's answer for the window it was asked with", () => {
    const state = after(
      { type: "previewStarted", request: 1 },
      { type: "window", window: 180 },
      { type: "previewStarted", request: 2 },
      { type: "previewAnswered", request: 2, events: [event] },
      { type: "previewAnswered", request: 1, events: [] },
    );
    expect(runnablePreview(state)).toEqual({ window: 180, events: [event] });
  });

  it("stops previewing when the window changes, and a late failure of the dropped dry run changes nothing", () => {
    const changed = after({ type: "previewStarted", request: 1 }, { type: "window", window: 60 });
    expect(isPreviewing(changed)).toBe(false);
    const newer = retentionReducer(changed, { type: "previewStarted", request: 2 });
    expect(retentionReducer(newer, { type: "previewFailed", request: 1 })).toBe(newer);
  });

  it("keeps the preview when a run fails", () => {
    const state = after(
      { type: "previewStarted", request: 1 },
      { type: "previewAnswered", request: 1, events: [event] },
      { type: "runStarted" },
      { type: "runFailed" },
    );
    expect(state.running).toBe(false);
    expect(runnablePreview(state)).toEqual({ window: 90, events: [event] });
  });

  it("choosing the window already chosen keeps the preview", () => {
    const previewed = after(
      { type: "previewStarted", request: 1 },
      { type: "previewAnswered", request: 1, events: [event] },
    );
    expect(retentionReducer(previewed, { type: "window", window: 90 })).toBe(previewed);
  });
});
