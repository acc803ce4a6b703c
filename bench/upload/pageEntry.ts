// Runs inside the real window: the wizard's conversion stage over the bridge, with a probe
// of the page's main thread beside it.
import { convertToWebp, generateThumbnail } from "../../web/host";
import { conversionConcurrency, runConversions } from "../../web/upload/wizard/conversionScheduler";
import { convertPhoto } from "../../web/upload/wizard/photoConversion";

export interface ConversionStageRun {
  ms: number;
  longestStallMs: number;
  concurrency: number;
  outcome: string;
}

const PROBE_MS = 10;

declare global {
  interface Window {
    runConversionStage?: (folder: string, paths: string[]) => Promise<ConversionStageRun>;
  }
}

window.runConversionStage = async (folder, paths) => {
  let last = performance.now();
  let longestStallMs = 0;
  const probe = window.setInterval(() => {
    const now = performance.now();
    longestStallMs = Math.max(longestStallMs, now - last - PROBE_MS);
    last = now;
  }, PROBE_MS);
  const photos = paths.map((path) => ({ name: path.slice(path.lastIndexOf("/") + 1), path }));
  const started = performance.now();
  const concurrency = conversionConcurrency(navigator.hardwareConcurrency);
  const run = await runConversions(photos.length, concurrency, (i) =>
    convertPhoto({ convertToWebp, generateThumbnail }, photos[i], folder),
  );
  const ms = performance.now() - started;
  window.clearInterval(probe);
  return { ms, longestStallMs, concurrency, outcome: run.outcome };
};
