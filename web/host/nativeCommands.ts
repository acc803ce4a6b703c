// The seven native commands, typed. Argument keys are camel case and answer keys snake
// case, exactly as the host reads and writes them; each call sends only its own keys, so
// a record with more fields (the storage settings) never leaks them to the host.
// Every wrapper rejects with the command's error text itself, as callHost does.
import { callHost } from "./hostBridge";

/** One entry of a folder listing: directories first, then files, each by the bytes of their names. */
export interface FileEntry {
  name: string;
  path: string;
  /** 0 for a directory. */
  size: number;
  is_directory: boolean;
}

export interface ConversionResult {
  success: boolean;
  /** Empty when the copy was not written. */
  output_path: string;
  /** Empty when no thumbnail was written. */
  thumb_path: string;
  /** Set exactly when `success` is false. */
  error: string | null;
}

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
  return callHost<FileEntry[]>("list_local_photos", { folder });
}

/** A file's bytes; the host answers a byte buffer, or a list of byte values. */
export async function readLocalFile(path: string): Promise<Uint8Array<ArrayBuffer>> {
  const answer = await callHost<ArrayBuffer | number[]>("read_local_file", { path });
  return new Uint8Array(answer);
}

/** Removes the `webp` conversion folder under `folder`; nothing to do is no error. */
export async function cleanupConversions(folder: string): Promise<void> {
  await callHost("cleanup_conversions", { folder });
}

/** Writes the WebP copy and its thumbnail under `outputDir`/webp; a failed copy is an answer, not a rejection. */
export function convertToWebp(inputPath: string, outputDir: string): Promise<ConversionResult> {
  return callHost<ConversionResult>("convert_to_webp", { inputPath, outputDir });
}

/** Writes only the thumbnail and answers its path. */
export function generateThumbnail(inputPath: string, outputDir: string): Promise<string> {
  return callHost<string>("generate_thumbnail", { inputPath, outputDir });
}

/** Stores one local file in the zone and answers its public address. */
export function uploadToBunny(upload: StoredFileUpload): Promise<string> {
  const { filePath, folder, filename } = upload;
  return callHost<string>("upload_to_bunny", { filePath, ...zoneArgs(upload), folder, filename });
}

/** Turns every stored copy of a photo in place; answers the names of the copies turned. */
export function rotatePhotoBunny(rotation: StoredPhotoRotation): Promise<string[]> {
  const { folder, filename, originalFilename, degrees } = rotation;
  return callHost<string[]>("rotate_photo_bunny", { ...zoneArgs(rotation), folder, filename, originalFilename, degrees });
}
