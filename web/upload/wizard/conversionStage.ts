import { convertToWebp, generateThumbnail } from "../../host";
import { conversionConcurrency, runConversions, type ConversionHooks, type ConversionRun } from "./conversionScheduler";
import { convertPhoto } from "./photoConversion";
import type { ConvertedPaths, LocalPhoto } from "../types";

/** The wizard's conversion stage: every photo of the folder through the host, several at once. */
export function convertBatch(folder: string, photos: LocalPhoto[], hooks: ConversionHooks): Promise<ConversionRun<ConvertedPaths>> {
  return runConversions(
    photos.length,
    conversionConcurrency(navigator.hardwareConcurrency),
    (index) => convertPhoto({ convertToWebp, generateThumbnail }, photos[index], folder),
    hooks,
  );
}
