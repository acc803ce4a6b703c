// The upload workflow's calls of the back end. Every answer it reads is read here, through its schema, before a
// screen sees it.
import {
  api,
  dorsalConfigResponseSchema,
  storageSettingsSchema,
  type DorsalConfig,
  type StorageSettings,
} from "../api";
import { uploadPaths as paths } from "./paths";
import {
  albumPhotoPageSchema,
  recognitionStatusSchema,
  type AlbumPhotoPage,
  type PhotoRegistration,
  type RecognitionStatus,
} from "./types";

export function fetchStorageSettings(): Promise<StorageSettings> {
  return api.get("/settings", { answer: storageSettingsSchema });
}

/** The event's stored bib configuration; null when it has none. */
export async function fetchBibConfig(eventId: string): Promise<DorsalConfig | null> {
  const answer = await api.get(paths.bibConfig(eventId), { answer: dorsalConfigResponseSchema });
  return answer.config;
}

export async function saveBibConfig(eventId: string, config: DorsalConfig): Promise<void> {
  await api.post(paths.bibConfig(eventId), config);
}

/** One request for the whole batch, however many photos: it has the long time limit. */
export async function registerPhotos({ detectBibs, ...registration }: PhotoRegistration): Promise<void> {
  await api.post("/photos/bulk", { ...registration, detectDorsals: detectBibs }, { timeLimit: "long" });
}

export function fetchRecognitionStatus(eventId: string): Promise<RecognitionStatus> {
  return api.get(paths.recognitionStatus(eventId), { answer: recognitionStatusSchema });
}

export function fetchAlbumPhotos(albumId: string, page: number): Promise<AlbumPhotoPage> {
  return api.get(paths.albumPhotos(albumId, page), { answer: albumPhotoPageSchema });
}

export async function deletePhoto(photoId: string): Promise<void> {
  await api.delete(paths.photo(photoId));
}
