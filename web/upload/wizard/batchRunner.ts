// The batch the wizard runs, as plain functions over its state and injected ports: the host's
// commands, the back end's calls and a clock. Conversion and upload overlap; the React side
// only shows the state these functions write.
import { errorText, type StorageSettings } from "../../api";
import type { FileEntry } from "../../host";
import { hasStorageZone, storageZoneAccess } from "../storageAccess";
import { albumFolderOf, storedName, thumbnailFolderOf } from "../storedNames";
import type { ConvertedPaths, ItemStatus, LocalPhoto, PhotoRegistration } from "../types";
import { bulkRegistration } from "./batchRegistration";
import {
  CONVERSION_FOLDER,
  logCleanupFailure,
  prepareConversionFolder,
  type ConversionFolderHost,
} from "./conversionFolder";
import { runConversions } from "./conversionScheduler";
import { convertPhoto, type ConversionHost } from "./photoConversion";
import { NOTHING_STORED, storePhoto, type StoredFiles, type UploadHost, type UploadTarget } from "./photoUpload";

export interface BatchHost extends ConversionHost, UploadHost, ConversionFolderHost {
  listLocalPhotos(folder: string): Promise<FileEntry[]>;
}

/** What a batch needs from outside: the host's commands, the back end's calls, the machine's width and a clock. */
export interface BatchPorts {
  host: BatchHost;
  /** The storage settings; nothing when they cannot be read. */
  settings(): Promise<StorageSettings | undefined>;
  /** The stored names of the album's registered photos. */
  albumNames(): Promise<ReadonlySet<string>>;
  register(registration: PhotoRegistration): Promise<void>;
  /** How many conversions run at once. */
  concurrency: number;
  now(): number;
}

/** One photo of the batch and how far it got; a retry goes on from here. */
export interface PhotoWork {
  photo: LocalPhoto;
  status: ItemStatus;
  converted: ConvertedPaths | null;
  stored: StoredFiles;
  /** Every file of the photo is in the storage zone. */
  uploaded: boolean;
}

export interface Batch {
  folder: string;
  target: UploadTarget;
  work: PhotoWork[];
  /** Photos whose stored name the album already holds: never sent. */
  skipped: LocalPhoto[];
  /** A conversion has started: there is a conversion folder to clean up. */
  converting: boolean;
  registered: boolean;
  /** When each photo of the latest run finished uploading: the pace of the time left. */
  uploadTimes: number[];
}

/** Where the batch goes: the event, its folder in the storage zone and the album. */
export interface BatchAlbum {
  eventId: string;
  eventFolder: string;
  title: string;
  folder: string;
}

/** The stage whose work failed: the steps bar marks it. */
export type FailedStage = "prepare" | "convert" | "upload" | "register";

export type BatchOutcome =
  { outcome: "done" } | { outcome: "failed"; stage: FailedStage; failure: string } | { outcome: "stopped" };

/** What the batch tells as it goes, and how it learns to start nothing more. */
export interface BatchWatch {
  /** A photo's status or the batch's counts changed. */
  changed(): void;
  /** True once nothing new may start (the wizard closed, or the session ended). */
  stopped(): boolean;
}

const STOPPED = { outcome: "stopped" } as const;
const failed = (stage: FailedStage, failure: string) => ({ outcome: "failed", stage, failure }) as const;

/**
 * Before any conversion: the folder made ready for the copies, the storage settings read, and
 * the photos whose stored name the album already holds set aside. Answers the batch, or why
 * it cannot start.
 */
export async function prepareBatch(
  ports: BatchPorts,
  folder: string,
  listing: FileEntry[],
  photos: LocalPhoto[],
  album: BatchAlbum,
  watch: BatchWatch,
): Promise<{ outcome: "ready"; batch: Batch } | Exclude<BatchOutcome, { outcome: "done" }>> {
  const refusal = await prepareConversionFolder(ports.host, folder, listing);
  if (watch.stopped()) return STOPPED;
  if (refusal) return failed("prepare", refusal);
  const settings = await ports.settings();
  if (watch.stopped()) return STOPPED;
  if (!hasStorageZone(settings))
    return failed("convert", "No se pudo leer la configuración de subida. Inténtalo más tarde.");
  let names: ReadonlySet<string>;
  try {
    names = await ports.albumNames();
  } catch (error) {
    return watch.stopped() ? STOPPED : failed("prepare", errorText(error, "No se pudieron cargar las fotos del álbum"));
  }
  if (watch.stopped()) return STOPPED;
  const kept = photos.filter((photo) => !names.has(storedName(photo.name)));
  const batch: Batch = {
    folder,
    target: {
      access: storageZoneAccess(settings),
      albumFolder: albumFolderOf(album.eventFolder, album.folder),
      thumbnailFolder: thumbnailFolderOf(album.eventFolder, album.folder),
    },
    work: kept.map((photo) => ({
      photo,
      status: "pending",
      converted: null,
      stored: { ...NOTHING_STORED },
      uploaded: false,
    })),
    skipped: photos.filter((photo) => names.has(storedName(photo.name))),
    converting: false,
    registered: false,
    uploadTimes: [],
  };
  return { outcome: "ready", batch };
}

interface Ready {
  promise: Promise<boolean>;
  settle: (converted: boolean) => void;
}

function readiness(): Ready {
  let settle!: (converted: boolean) => void;
  const promise = new Promise<boolean>((resolve) => (settle = resolve));
  return { promise, settle };
}

/**
 * Converts and stores every photo not stored yet, the two overlapped: at most
 * `ports.concurrency` conversions run, started in the photos' order, and photo i is stored as
 * soon as it is converted and photos 0 … i − 1 are stored. Converted copies are reused. After
 * a failure nothing new starts, the running work is awaited, and the lowest-numbered failure
 * is the one told.
 */
export async function transfer(ports: BatchPorts, batch: Batch, watch: BatchWatch): Promise<BatchOutcome> {
  const { work } = batch;
  let first: { index: number; stage: FailedStage; failure: string } | null = null;
  const fail = (index: number, stage: FailedStage, failure: string) => {
    if (first === null || index < first.index) first = { index, stage, failure };
  };
  const halted = () => first !== null || watch.stopped();
  const set = (item: PhotoWork, status: ItemStatus) => {
    item.status = status;
    watch.changed();
  };
  batch.uploadTimes = [];

  const ready = work.map(readiness);
  const queue: number[] = [];
  work.forEach((item, index) => {
    if (item.uploaded || item.converted) ready[index].settle(true);
    else queue.push(index);
  });

  // Positions in `queue` follow the photos' order, so the scheduler's lowest failure is the batch's.
  const conversions = runConversions(
    queue.length,
    ports.concurrency,
    (position) => convertPhoto(ports.host, work[queue[position]].photo, batch.folder),
    {
      onStart: (position) => {
        batch.converting = true;
        set(work[queue[position]], "converting");
      },
      onEnd: (position, conversion) => {
        const item = work[queue[position]];
        if (conversion.ok) {
          item.converted = conversion.value;
          set(item, "converted");
        } else {
          fail(queue[position], "convert", conversion.failure);
          set(item, "pending");
        }
        ready[queue[position]].settle(conversion.ok);
      },
      abandoned: halted,
    },
  ).then(() => {
    // Photos never started: their uploads wait for nothing.
    for (const index of queue) ready[index].settle(false);
  });

  const uploads = (async () => {
    for (const [index, item] of work.entries()) {
      if (item.uploaded) continue;
      if (!(await ready[index].promise) || halted()) return;
      set(item, "uploading");
      // A photo whose upload has begun is finished after another's failure; only closing cuts it short.
      const stored = await storePhoto(
        ports.host,
        item.photo,
        item.converted!,
        batch.target,
        item.stored,
        watch.stopped,
      );
      if (stored.outcome !== "stored") {
        if (stored.outcome === "failed") fail(index, "upload", stored.failure);
        set(item, "converted");
        return;
      }
      item.uploaded = true;
      batch.uploadTimes.push(ports.now());
      set(item, "done");
    }
  })();

  await Promise.all([conversions, uploads]);
  if (watch.stopped()) return STOPPED;
  const told = first as { stage: FailedStage; failure: string } | null;
  if (told !== null) return failed(told.stage, told.failure);
  return { outcome: "done" };
}

/** The names of the files in a folder of the conversions, or none when it cannot be listed (it is gone). */
async function listedNames(host: BatchHost, folder: string): Promise<Set<string>> {
  try {
    return new Set(
      (await host.listLocalPhotos(folder))
        .filter((entry) => !entry.is_directory && entry.size > 0)
        .map((entry) => entry.name),
    );
  } catch {
    return new Set();
  }
}

const baseName = (path: string) => path.slice(path.lastIndexOf("/") + 1);

/**
 * Before a retry: a photo not stored yet keeps its converted files only while they are all still
 * on disk; the others are converted again. Two listings, however many photos.
 */
export async function forgetMissingConversions(ports: BatchPorts, batch: Batch): Promise<void> {
  const waiting = batch.work.filter((item) => !item.uploaded && item.converted);
  if (waiting.length === 0) return;
  const copies = `${batch.folder.replace(/\/+$/, "")}/${CONVERSION_FOLDER}`;
  const [copyNames, thumbNames] = await Promise.all([
    listedNames(ports.host, copies),
    listedNames(ports.host, `${copies}/.thumbs`),
  ]);
  for (const item of waiting) {
    const { webp, thumb } = item.converted!;
    const copyThere = webp === item.photo.path || item.stored.webp || copyNames.has(baseName(webp));
    const thumbThere = thumb === "" || item.stored.thumb || thumbNames.has(baseName(thumb));
    if (copyThere && thumbThere) continue;
    item.converted = null;
    item.status = "pending";
  }
}

/** The one registration of the batch's photos, in their order; the conversion folder goes once it is done. */
export async function registerBatch(
  ports: BatchPorts,
  batch: Batch,
  album: BatchAlbum,
  detectBibs: boolean,
  watch: BatchWatch,
): Promise<BatchOutcome> {
  if (!batch.registered && batch.work.length > 0) {
    try {
      await ports.register(
        bulkRegistration(
          album.eventId,
          album,
          batch.work.map((item) => item.photo),
          detectBibs,
        ),
      );
    } catch (error) {
      return watch.stopped() ? STOPPED : failed("register", errorText(error, "No se pudieron registrar las fotos"));
    }
    batch.registered = true;
  }
  await cleanUp(ports.host, batch);
  return { outcome: "done" };
}

/** Removes what this batch's conversions wrote (the host removes only what they listed); a failure is only logged. */
export async function cleanUp(host: ConversionFolderHost, batch: Batch): Promise<void> {
  if (!batch.converting) return;
  batch.converting = false;
  try {
    await host.cleanupConversions(batch.folder);
  } catch (rejection) {
    logCleanupFailure(rejection);
  }
}
