import type { Store } from "./store.ts";
import type { PhotoRecord } from "./records.ts";

export const DEFAULT_TICK_MS = 1500;
export const DEFAULT_PER_TICK = 8;
const DEFAULT_EXPECTED_DIGITS = 3;

/**
 * Bib numbers the fake "recognises": the runs of exactly the event's expected number of digits in the photo's
 * original name (dorsal_123_456.jpg gives 123 and 456); a name containing "fail" makes the job fail.
 */
export function recognise(photo: PhotoRecord, expectedDigits: number): { failed: boolean; numbers: string[] } {
  const name = photo.originalFilename ?? photo.filename;
  const stem = name.replace(/\.[^.]*$/, "");
  if (/fail/i.test(stem)) return { failed: true, numbers: [] };
  const runs = stem.match(/\d+/g) ?? [];
  const numbers = [...new Set(runs.filter((r) => r.length === expectedDigits))];
  return { failed: false, numbers };
}

/**
 * Recognition jobs that finish over time: every tick, running jobs finish and up to `perTick` queued jobs start.
 * Tests drive it by hand with `step()` after setting `tickMs` to 0.
 */
export class Recognition {
  static readonly DEFAULT_PER_TICK = DEFAULT_PER_TICK;
  private timer: NodeJS.Timeout | null = null;
  private tick = 0;
  perTick = DEFAULT_PER_TICK;

  constructor(private readonly store: Store) {}

  get tickMs(): number {
    return this.tick;
  }

  set tickMs(ms: number) {
    this.tick = ms;
    this.stop();
    this.start();
  }

  start(): void {
    if (this.timer || this.tick <= 0) return;
    this.timer = setInterval(() => {
      this.step();
    }, this.tick);
    this.timer.unref();
  }

  stop(): void {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
  }

  step(): void {
    const touched = new Set<string>();
    const photos = [...this.store.photos.values()];
    for (const photo of photos) {
      if (photo.ocrStatus !== "processing") continue;
      const digits = this.store.events.get(photo.eventId)?.dorsalConfig?.expected_digits ?? DEFAULT_EXPECTED_DIGITS;
      const result = recognise(photo, digits);
      photo.ocrStatus = result.failed ? "failed" : "done";
      if (!result.failed) photo.dorsalNumbers = result.numbers;
      touched.add(photo.eventId);
    }
    let started = 0;
    for (const photo of photos) {
      if (started >= this.perTick) break;
      if (photo.ocrStatus !== "pending") continue;
      photo.ocrStatus = "processing";
      started++;
    }
    for (const eventId of touched) settleEventStatus(this.store, eventId);
  }
}

export function unfinishedJobs(store: Store, eventId: string): number {
  return store.photosOfEvent(eventId).filter((p) => p.ocrStatus === "pending" || p.ocrStatus === "processing").length;
}

/** An event that was processing becomes ready once none of its jobs is left. */
export function settleEventStatus(store: Store, eventId: string): void {
  const event = store.events.get(eventId);
  if (event && event.status === "processing" && unfinishedJobs(store, eventId) === 0) event.status = "ready";
}
