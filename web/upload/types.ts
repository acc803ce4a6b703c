// Records that only the upload workflow reads and sends, and the wizard's own.
import type { StorageSettings } from "../api";

export interface AlbumPhoto {
  id: string;
  filename: string;
  originalFilename: string | null;
  thumbUrl: string;
  dorsalNumbers: Array<string | number>;
}

export interface AlbumPhotoPage {
  data: AlbumPhoto[];
  meta: { total: number; page: number; totalPages: number };
}

export interface BulkPhotoEntry {
  filename: string;
  originalFilename: string;
}

export interface BulkPhotoRegistration {
  eventId: string;
  albumTitle: string;
  albumFolder: string;
  photos: BulkPhotoEntry[];
  detectDorsals: boolean;
}

export interface OcrPhotoStatus {
  dorsalNumbers: Array<string | number>;
  ocrStatus?: string;
}

export interface OcrStatus {
  complete: boolean;
  total: number;
  done: number;
  failed: number;
  processing: number;
  pending: number;
  photos?: OcrPhotoStatus[];
}

export type WizardStep = "carpeta" | "convertir" | "dorsal" | "subir" | "registrar" | "analisis" | "listo" | "error";

export type ItemStatus = "pending" | "converting" | "uploading" | "done";

export interface LocalPhoto {
  name: string;
  path: string;
}

export interface WizardItem extends LocalPhoto {
  status: ItemStatus;
}

/** The local files one photo is stored from. */
export interface ConvertedPaths {
  /** The WebP copy, or the source itself when it is WebP. */
  webp: string;
  /** The thumbnail; empty when there is none. */
  thumb: string;
}

/** What the conversion stage hands to the upload stage. */
export interface UploadBatch {
  carpeta: string;
  archivos: LocalPhoto[];
  settings: StorageSettings;
  /** One per photo, in the same order. */
  rutas: ConvertedPaths[];
}
