import { LoginThrottle, Sessions } from "./domain/sessions.ts";
import { DEFAULT_TICK_MS, Recognition } from "./domain/recognition.ts";
import { Store } from "./domain/store.ts";
import type { PhotoRecord } from "./domain/records.ts";
import { CallLog } from "./control/call-log.ts";
import { Faults } from "./control/faults.ts";
import { seedStore } from "./seed.ts";

export interface BackendOptions {
  /** Base address of the storage fake: the storage API and its public GETs under `/public`. */
  storageUrl: string;
  storageZone: string;
  storagePassword: string;
  /** Milliseconds between recognition steps; 0 leaves the jobs where they are until a test steps them. */
  ocrTickMs: number;
  /** The clock; tests may fix it. */
  clock?: () => Date;
}

export const DEFAULT_OPTIONS: BackendOptions = {
  storageUrl: "http://127.0.0.1:8788",
  storageZone: "demo-zone",
  storagePassword: "demo-storage-password",
  ocrTickMs: DEFAULT_TICK_MS,
};

/** Everything a handler may reach: the records, the tokens, the recognition queue, the test controls. */
export class Services {
  readonly store = new Store();
  readonly clock: () => Date;
  readonly sessions: Sessions;
  readonly throttle: LoginThrottle;
  readonly recognition: Recognition;
  readonly faults = new Faults();
  readonly calls = new CallLog();
  /** This server's own base address, known once it listens; uploaded images are served under it. */
  publicBase = "http://127.0.0.1:8787";

  constructor(readonly options: BackendOptions) {
    this.clock = options.clock ?? (() => new Date());
    this.sessions = new Sessions(this.clock);
    this.throttle = new LoginThrottle(this.clock);
    this.recognition = new Recognition(this.store);
    this.reset();
  }

  now(): Date {
    return this.clock();
  }

  /** Back to the seeded records, with no session, fault, log entry or throttled e-mail left. */
  reset(): void {
    seedStore(this.store, this.now());
    this.sessions.clear();
    this.throttle.clear();
    this.faults.clear();
    this.calls.clear();
    this.recognition.perTick = Recognition.DEFAULT_PER_TICK;
    this.recognition.tickMs = this.options.ocrTickMs;
  }

  stop(): void {
    this.recognition.stop();
  }

  mediaUrl(mediaId: string | null): string | null {
    if (!mediaId) return null;
    const media = this.store.media.get(mediaId);
    if (!media) return null;
    return `${this.publicBase}/media/${encodeURIComponent(media.id)}/${encodeURIComponent(media.filename)}`;
  }

  /** The storage fake's public address of a photo's thumbnail: `<storage>/public/<zone>/<event>/<album>/.thumbs/<name>`. */
  thumbUrl(photo: PhotoRecord): string {
    const event = this.store.events.get(photo.eventId);
    const album = this.store.albums.get(photo.albumId);
    const segments = [
      this.options.storageZone,
      event?.bunnyFolder ?? "",
      album?.folder ?? "",
      ".thumbs",
      photo.filename,
    ];
    const base = this.options.storageUrl.replace(/\/+$/, "");
    return `${base}/public/${segments.map(encodeURIComponent).join("/")}`;
  }
}
