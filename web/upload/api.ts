// The upload workflow's calls of the back end.
import { api, type DorsalConfig, type DorsalConfigResponse, type StorageSettings } from "../api";
import type { AlbumPhotoPage, BulkPhotoRegistration, OcrStatus } from "./types";
import { PAGE_SIZE } from "./photoPages";

export function fetchStorageSettings(): Promise<StorageSettings> {
  return api.get<StorageSettings>("/settings");
}

/** The event's stored bib configuration; null when it has none. */
export async function fetchDorsalConfig(eventId: string): Promise<DorsalConfig | null> {
  const answer = await api.get<DorsalConfigResponse | null>(`/events/${eventId}/dorsal-config`);
  return answer?.config ?? null;
}

export async function saveDorsalConfig(eventId: string, config: DorsalConfig): Promise<void> {
  await api.post(`/events/${eventId}/dorsal-config`, config);
}

export async function registerPhotos(registration: BulkPhotoRegistration): Promise<void> {
  await api.post("/photos/bulk", registration);
}

export function fetchOcrStatus(eventId: string): Promise<OcrStatus> {
  return api.get<OcrStatus>(`/events/${eventId}/ocr-status`);
}

export function fetchAlbumPhotos(albumId: string, page: number): Promise<AlbumPhotoPage> {
  return api.get<AlbumPhotoPage>(`/photos/album/${albumId}/admin?page=${page}&pageSize=${PAGE_SIZE}`);
}

export async function deletePhoto(photoId: string): Promise<void> {
  await api.delete(`/photos/${photoId}`);
}
