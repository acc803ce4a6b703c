// Records that only the upload workflow reads and sends, and the wizard's own. What it reads
// is the output of the schema each answer goes through at this feature's edge (api.ts).
import { z } from "zod";
import { count, id, listOrEmpty, type StorageSettings } from "../api";

/** Recognised bib numbers, each shown as "#" and the value; none when the list is missing. */
const dorsalNumbers = listOrEmpty(z.union([z.string(), z.number()]));

const albumPhotoSchema = z.object({
  id,
  /** The stored ".webp" name. */
  filename: z.string(),
  /** The uploaded source's name; absent is none. */
  originalFilename: z.string().nullable().catch(null),
  thumbUrl: z.string(),
  dorsalNumbers,
});
export type AlbumPhoto = z.output<typeof albumPhotoSchema>;

export const albumPhotoPageSchema = z.object({
  data: z.array(albumPhotoSchema),
  meta: z.object({ total: count, page: count, totalPages: count }),
});
export type AlbumPhotoPage = z.output<typeof albumPhotoPageSchema>;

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

/** One photo of the event's recognition; "failed" marks a failed one. */
const ocrPhotoStatusSchema = z.object({ dorsalNumbers, ocrStatus: z.string().optional() });
export type OcrPhotoStatus = z.output<typeof ocrPhotoStatusSchema>;

/** Counts over the whole event; a missing list of photos is none. */
export const ocrStatusSchema = z.object({
  complete: z.boolean(),
  total: count,
  done: count,
  failed: count,
  processing: count,
  pending: count,
  photos: listOrEmpty(ocrPhotoStatusSchema),
});
export type OcrStatus = z.output<typeof ocrStatusSchema>;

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
