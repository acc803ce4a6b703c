// Runs inside the real window: the batch's conversions of a folder, K at once, over the bridge.
import { convertToWebp, generateThumbnail } from "../../web/host";
import { runConversions } from "../../web/upload/wizard/conversionScheduler";
import { convertPhoto } from "../../web/upload/wizard/photoConversion";

declare global {
  interface Window {
    convertWith?: (folder: string, paths: string[], concurrency: number) => Promise<{ ms: number; outcome: string }>;
  }
}

window.convertWith = async (folder, paths, concurrency) => {
  const photos = paths.map((path) => ({ name: path.slice(path.lastIndexOf("/") + 1), path }));
  const started = performance.now();
  const run = await runConversions(photos.length, concurrency, (i) =>
    convertPhoto({ convertToWebp, generateThumbnail }, photos[i], folder),
  );
  return { ms: performance.now() - started, outcome: run.outcome };
};
