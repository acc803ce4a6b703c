import { rejectionText, type FileEntry } from "../../host";

/** The host writes every copy and thumbnail under this sub-folder of the photos' folder. */
export const CONVERSION_FOLDER = "webp";

/** Written first into a conversion folder this program makes: what it wrote there, one line each. */
export const CONVERSION_MARKER = ".brisalen-conversions";

export const FOREIGN_CONVERSION_FOLDER =
  "La carpeta ya tiene una subcarpeta «webp». Cámbiale el nombre o muévela y vuelve a intentarlo.";

export interface ConversionFolderHost {
  readLocalFile(path: string): Promise<unknown>;
  cleanupConversions(folder: string): Promise<void>;
}

export function logCleanupFailure(rejection: unknown): void {
  console.warn(`No se pudo eliminar la carpeta de conversiones: ${rejectionText(rejection)}`);
}

/** The marker's path, joined as the host joins its own paths. */
export function conversionMarkerPath(folder: string): string {
  const base = folder === "" || folder.endsWith("/") ? folder : `${folder}/`;
  return `${base}${CONVERSION_FOLDER}/${CONVERSION_MARKER}`;
}

export function holdsConversionFolder(listing: FileEntry[]): boolean {
  return listing.some((entry) => entry.is_directory && entry.name === CONVERSION_FOLDER);
}

/**
 * Before a batch converts anything. A "webp" sub-folder with the marker is one this program
 * left behind (a crash, a closed window): what the marker lists goes and the folder is reused.
 * Without a readable marker the folder is the photographer's, and the batch is refused: the
 * clean-up at its end must never touch files of theirs. Answers the refusal, or null.
 */
export async function prepareConversionFolder(
  host: ConversionFolderHost,
  folder: string,
  listing: FileEntry[],
): Promise<string | null> {
  if (!holdsConversionFolder(listing)) return null;
  try {
    await host.readLocalFile(conversionMarkerPath(folder));
  } catch {
    return FOREIGN_CONVERSION_FOLDER;
  }
  try {
    await host.cleanupConversions(folder);
  } catch (rejection) {
    // What stays is still listed in the marker: the next clean-up takes it.
    logCleanupFailure(rejection);
  }
  return null;
}
