import { errorText, type StorageSettings } from "../../api";
import type { FileEntry } from "../../host";
import { hasStorageZone, storageZoneAccess } from "../storageAccess";
import { albumFolderOf, thumbnailFolderOf } from "../storedNames";
import type { ItemStatus, LocalPhoto, PhotoRegistration, UploadBatch } from "../types";
import { bulkRegistration } from "./batchRegistration";
import { logCleanupFailure, prepareConversionFolder, type ConversionFolderHost } from "./conversionFolder";
import { runConversions } from "./conversionScheduler";
import { convertPhoto, type ConversionHost } from "./photoConversion";
import { uploadPhotos, type UploadHost } from "./photoUpload";

export interface BatchHost extends ConversionHost, UploadHost, ConversionFolderHost {}

/** What a batch needs from outside: the host's commands, the back end's calls and the machine's width. */
export interface BatchPorts {
  host: BatchHost;
  /** The storage settings; nothing when they cannot be read. */
  settings(): Promise<StorageSettings | undefined>;
  register(registration: PhotoRegistration): Promise<void>;
  /** How many conversions run at once. */
  concurrency: number;
}

/** What the batch tells as it goes, and how it learns it is no longer wanted. */
export interface BatchWatch {
  status(index: number, status: ItemStatus): void;
  /** True once the batch is no longer wanted (the wizard closed or opened anew). */
  abandoned(): boolean;
}

export type StageOutcome<T = undefined> =
  { outcome: "done"; value: T } | { outcome: "failed"; failure: string } | { outcome: "abandoned" };

/** Where the batch goes: the event, its folder in the storage zone and the album. */
export interface BatchAlbum {
  eventId: string;
  eventFolder: string;
  title: string;
  folder: string;
}

const ABANDONED = { outcome: "abandoned" } as const;
const failed = (failure: string) => ({ outcome: "failed", failure }) as const;

/** The folder made ready and read settings, then every photo converted, several at once. */
export async function convertStage(
  ports: BatchPorts,
  folder: string,
  listing: FileEntry[],
  photos: LocalPhoto[],
  watch: BatchWatch,
): Promise<StageOutcome<UploadBatch>> {
  const refusal = await prepareConversionFolder(ports.host, folder, listing);
  if (watch.abandoned()) return ABANDONED;
  if (refusal) return failed(refusal);
  const settings = await ports.settings();
  if (watch.abandoned()) return ABANDONED;
  if (!hasStorageZone(settings)) return failed("No se pudo leer la configuración de subida. Inténtalo más tarde.");
  const run = await runConversions(
    photos.length,
    ports.concurrency,
    (index) => convertPhoto(ports.host, photos[index], folder),
    {
      onStart: (index) => watch.status(index, "converting"),
      abandoned: watch.abandoned,
    },
  );
  if (run.outcome === "abandoned" || watch.abandoned()) return ABANDONED;
  if (run.outcome === "failed") return failed(run.failure);
  return {
    outcome: "done",
    value: { folder, photos: photos.map(({ name, path }) => ({ name, path })), settings, paths: run.results },
  };
}

/** Every photo stored, one after another in the batch's order. */
export async function uploadStage(
  ports: BatchPorts,
  batch: UploadBatch,
  album: BatchAlbum,
  watch: BatchWatch,
): Promise<StageOutcome> {
  const run = await uploadPhotos(
    ports.host,
    batch.photos,
    batch.paths,
    {
      access: storageZoneAccess(batch.settings),
      albumFolder: albumFolderOf(album.eventFolder, album.folder),
      thumbnailFolder: thumbnailFolderOf(album.eventFolder, album.folder),
    },
    {
      onStart: (index) => watch.status(index, "uploading"),
      onDone: (index) => watch.status(index, "done"),
      abandoned: watch.abandoned,
    },
  );
  if (run.outcome === "abandoned" || watch.abandoned()) return ABANDONED;
  if (run.outcome === "failed") return failed(run.failure);
  return { outcome: "done", value: undefined };
}

/** The one registration of the batch, then its conversion folder removed (a failure there is only logged). */
export async function registerStage(
  ports: BatchPorts,
  batch: UploadBatch,
  album: BatchAlbum,
  detectBibs: boolean,
  watch: BatchWatch,
): Promise<StageOutcome> {
  try {
    await ports.register(bulkRegistration(album.eventId, album, batch.photos, detectBibs));
  } catch (error) {
    return watch.abandoned() ? ABANDONED : failed(errorText(error, "No se pudieron registrar las fotos"));
  }
  try {
    await ports.host.cleanupConversions(batch.folder);
  } catch (rejection) {
    logCleanupFailure(rejection);
  }
  return watch.abandoned() ? ABANDONED : { outcome: "done", value: undefined };
}
