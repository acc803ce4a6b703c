// Records that only the upload workflow reads and sends, and the wizard's own. What it reads
// is the output of the schema each answer goes through at this feature's edge (api.ts).
import { z } from "zod";
import { count, id, listOrEmpty, type StorageSettings } from "../api";

/** Recognised bib numbers, each shown as "#" and the value; none when the list is missing. */
const bibNumbers = listOrEmpty(z.union([z.string(), z.number()]));

// The wire's "dorsalNumbers" and "ocrStatus" are read into the words the code uses.
const albumPhotoSchema = z
  .object({
    id,
    /** The stored ".webp" name. */
    filename: z.string(),
    /** The uploaded source's name; absent is none. */
    originalFilename: z.string().nullable().catch(null),
    thumbUrl: z.string(),
    dorsalNumbers: bibNumbers,
  })
  .transform(({ dorsalNumbers, ...photo }) => ({ ...photo, bibNumbers: dorsalNumbers }));
export type AlbumPhoto = z.output<typeof albumPhotoSchema>;

export const albumPhotoPageSchema = z.object({
  data: z.array(albumPhotoSchema),
  meta: z.object({ total: count, page: count, totalPages: count }),
});
export type AlbumPhotoPage = z.output<typeof albumPhotoPageSchema>;

export interface RegisteredPhoto {
  filename: string;
  originalFilename: string;
}

/** One registration of a whole batch. */
export interface PhotoRegistration {
  eventId: string;
  albumTitle: string;
  albumFolder: string;
  photos: RegisteredPhoto[];
  detectBibs: boolean;
}

/** One photo of the event's recognition; "failed" marks a failed one. */
const recognitionPhotoStatusSchema = z
  .object({ dorsalNumbers: bibNumbers, ocrStatus: z.string().optional() })
  .transform(({ dorsalNumbers, ocrStatus }): { bibNumbers: typeof dorsalNumbers; status?: string } =>
    ocrStatus === undefined ? { bibNumbers: dorsalNumbers } : { bibNumbers: dorsalNumbers, status: ocrStatus },
  );
export type RecognitionPhotoStatus = z.output<typeof recognitionPhotoStatusSchema>;

/** Counts over the whole event; a missing list of photos is none. */
export const recognitionStatusSchema = z.object({
  complete: z.boolean(),
  total: count,
  done: count,
  failed: count,
  processing: count,
  pending: count,
  photos: listOrEmpty(recognitionPhotoStatusSchema),
});
export type RecognitionStatus = z.output<typeof recognitionStatusSchema>;

export type WizardStep = "folder" | "convert" | "bib" | "upload" | "register" | "recognition" | "done" | "error";

/** A photo's way through the batch; "converted" waits for its upload. */
export type ItemStatus = "pending" | "converting" | "converted" | "uploading" | "done";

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
  folder: string;
  photos: LocalPhoto[];
  settings: StorageSettings;
  /** One per photo, in the same order. */
  paths: ConvertedPaths[];
}
