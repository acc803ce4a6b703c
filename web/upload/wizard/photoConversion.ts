import { rejectionText, type ConversionResult } from "../../host";
import type { Conversion } from "./conversionScheduler";
import { isWebpName } from "../storedNames";
import type { ConvertedPaths, LocalPhoto } from "../types";

export interface ConversionHost {
  convertToWebp(inputPath: string, outputDir: string): Promise<ConversionResult>;
  generateThumbnail(inputPath: string, outputDir: string): Promise<string>;
}

/** A WebP source gets only a thumbnail (its failure is logged); any other photo a WebP copy and a thumbnail. */
export async function convertPhoto(
  host: ConversionHost,
  photo: LocalPhoto,
  folder: string,
): Promise<Conversion<ConvertedPaths>> {
  if (isWebpName(photo.name)) {
    let thumb = "";
    try {
      thumb = await host.generateThumbnail(photo.path, folder);
    } catch (rejection) {
      console.warn(`No se pudo generar la miniatura de ${photo.name}: ${rejectionText(rejection)}`);
    }
    return { ok: true, value: { webp: photo.path, thumb } };
  }
  const failed = (why: string): Conversion<ConvertedPaths> => ({
    ok: false,
    failure: `No se pudo convertir ${photo.name}: ${why}`,
  });
  try {
    const result = await host.convertToWebp(photo.path, folder);
    if (!result.success) return failed(result.error ?? "error desconocido");
    return { ok: true, value: { webp: result.output_path, thumb: result.thumb_path } };
  } catch (rejection) {
    return failed(rejectionText(rejection));
  }
}
