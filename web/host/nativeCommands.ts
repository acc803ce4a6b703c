// The seven native commands, typed. Argument keys are camel case and answer keys snake
// case, exactly as the host reads and writes them; each call sends only its own keys, so
// a record with more fields (the storage settings) never leaks them to the host.
// Every wrapper rejects with the command's error text itself, as callHost does, and reads
// each answer through its schema before a page sees it.
import { z } from "zod";
import { callHostFor } from "./hostAnswers";

/** One entry of a folder listing: directories first, then files, each by the bytes of their names. */
const fileEntrySchema = z.object({
  name: z.string(),
  path: z.string(),
  /** 0 for a directory. */
  size: z.number(),
  is_directory: z.boolean(),
});
export type FileEntry = z.output<typeof fileEntrySchema>;

const conversionResultSchema = z.object({
  success: z.boolean(),
  /** Empty when the copy was not written. */
  output_path: z.string(),
  /** Empty when no thumbnail was written. */
  thumb_path: z.string(),
  /** Set exactly when `success` is false. */
  error: z.string().nullable(),
});
export type ConversionResult = z.output<typeof conversionResultSchema>;

/** The bytes of a file: a byte buffer, or a list of byte values. */
const fileBytesSchema = z.union([z.instanceof(ArrayBuffer), z.array(z.number().int().min(0).max(255))]);

/** Each answer's form, by command. */
const commandAnswers = {
  list_local_photos: z.array(fileEntrySchema),
  read_local_file: fileBytesSchema,
  cleanup_conversions: z.null(),
  generate_thumbnail: z.string(),
  convert_to_webp: conversionResultSchema,
  upload_to_bunny: z.string(),
  rotate_photo_bunny: z.array(z.string()),
} as const;

/** The storage zone's fields that every upload and rotation carries. */
export interface StorageZoneAccess {
  bunnyZone: string;
  bunnyPassword: string;
  bunnyEndpoint: string;
}

export interface StoredFileUpload extends StorageZoneAccess {
  filePath: string;
  /** Segments joined by "/", no slash at either end. */
  folder: string;
  filename: string;
}

export interface StoredPhotoRotation extends StorageZoneAccess {
  folder: string;
  /** The photo's stored ".webp" name. */
  filename: string;
  /** The stored source's name, or null when the photo has none. */
  originalFilename: string | null;
  /** Clockwise; an integer. */
  degrees: number;
}

const zoneArgs = ({ bunnyZone, bunnyPassword, bunnyEndpoint }: StorageZoneAccess) => ({
  bunnyZone,
  bunnyPassword,
  bunnyEndpoint,
});

/** The folder's sub-folders and photo files (names starting with "." left out). */
export function listLocalPhotos(folder: string): Promise<FileEntry[]> {
  return callHostFor("list_local_photos", { folder }, commandAnswers.list_local_photos);
}

/** A file's bytes; the host answers a byte buffer, or a list of byte values. */
export async function readLocalFile(path: string): Promise<Uint8Array<ArrayBuffer>> {
  const answer = await callHostFor("read_local_file", { path }, commandAnswers.read_local_file);
  return new Uint8Array(answer);
}

/** Removes the `webp` conversion folder under `folder`; nothing to do is no error. */
export async function cleanupConversions(folder: string): Promise<void> {
  await callHostFor("cleanup_conversions", { folder }, commandAnswers.cleanup_conversions);
}

/** Writes the WebP copy and its thumbnail under `outputDir`/webp; a failed copy is an answer, not a rejection. */
export function convertToWebp(inputPath: string, outputDir: string): Promise<ConversionResult> {
  return callHostFor("convert_to_webp", { inputPath, outputDir }, commandAnswers.convert_to_webp);
}

/** Writes only the thumbnail and answers its path. */
export function generateThumbnail(inputPath: string, outputDir: string): Promise<string> {
  return callHostFor("generate_thumbnail", { inputPath, outputDir }, commandAnswers.generate_thumbnail);
}

/** Stores one local file in the zone and answers its public address. */
export function uploadToBunny(upload: StoredFileUpload): Promise<string> {
  const { filePath, folder, filename } = upload;
  return callHostFor(
    "upload_to_bunny",
    { filePath, ...zoneArgs(upload), folder, filename },
    commandAnswers.upload_to_bunny,
  );
}

/** Turns every stored copy of a photo in place; answers the names of the copies turned. */
export function rotatePhotoBunny(rotation: StoredPhotoRotation): Promise<string[]> {
  const { folder, filename, originalFilename, degrees } = rotation;
  return callHostFor(
    "rotate_photo_bunny",
    { ...zoneArgs(rotation), folder, filename, originalFilename, degrees },
    commandAnswers.rotate_photo_bunny,
  );
}
