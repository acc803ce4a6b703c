// How wide the batch's conversions should run: K conversions at once (1 to the number of cores), each ImageMagick
// process with its thread limit at 1, at 2 or unset, through the real program (convert_to_webp over the bridge).
// Prints one table of wall times; the fastest setting is the default (web/upload/wizard/conversionScheduler.ts) and
// the table is kept in bench/conversion-width.md. BENCH_PHOTOS and BENCH_SIZE as in upload_bench.ts (16, 6000x4000).
import { execSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync } from "node:fs";
import { availableParallelism, tmpdir } from "node:os";
import { join } from "node:path";

import { ROOT, openPage, startApp } from "../tests/desktop/support/app";
import { pageBundle } from "../tests/desktop/support/pageBundle";

const PHOTOS = Number(process.env.BENCH_PHOTOS ?? 16);
const SIZE = process.env.BENCH_SIZE ?? "6000x4000";
const CORES = availableParallelism();

function album(): string {
  const folder = mkdtempSync(join(tmpdir(), "brisalen-width-"));
  const lines = Array.from(
    { length: PHOTOS },
    (_, i) =>
      `magick convert -size ${SIZE} gradient:'#${i % 10}a5030-#2${(i * 3) % 10}80c0' -seed ${i + 1} -attenuate 0.6 +noise Gaussian -quality 92 '${join(folder, `IMG_${String(i + 1).padStart(4, "0")}.jpg`)}'`,
  ).join("\n");
  // One command a line; -d keeps xargs from reading the quotes inside them.
  execSync(`xargs -d '\\n' -P ${CORES} -I{} sh -c {}`, { input: lines, stdio: ["pipe", "ignore", "ignore"] });
  return folder;
}

async function main() {
  const folder = album();
  const paths = readdirSync(folder)
    .filter((n) => n.endsWith(".jpg"))
    .map((n) => join(folder, n));
  const bundle = await pageBundle(join(ROOT, "bench/upload/widthEntry.ts"));
  const table = new Map<string, number[]>();
  for (const limit of ["1", "2", "unset"]) {
    const app = await startApp({ env: limit === "unset" ? {} : { MAGICK_THREAD_LIMIT: limit } });
    try {
      await openPage(app.browser);
      await app.browser.execute(bundle);
      const times: number[] = [];
      for (let k = 1; k <= CORES; k += 1) {
        rmSync(join(folder, "webp"), { recursive: true, force: true });
        const run = (await app.browser.executeAsync(
          (dir: string, files: string[], width: number, done: (r: { ms: number; outcome: string }) => void) => {
            void window.convertWith!(dir, files, width).then(done);
          },
          folder,
          paths,
          k,
        )) as { ms: number; outcome: string };
        if (run.outcome !== "converted") throw new Error(`K=${k}: ${run.outcome}`);
        times.push(run.ms / 1000);
        console.error(`thread limit ${limit}, K=${k}: ${(run.ms / 1000).toFixed(1)} s`);
      }
      table.set(limit, times);
    } finally {
      await app.close();
    }
  }
  console.log(`${PHOTOS} photos of ${SIZE}, ${CORES} cores; wall seconds of the conversions`);
  console.log(`| thread limit | ${Array.from({ length: CORES }, (_, i) => `K=${i + 1}`).join(" | ")} |`);
  console.log(`|---|${Array.from({ length: CORES }, () => "---").join("|")}|`);
  for (const [limit, times] of table) console.log(`| ${limit} | ${times.map((t) => t.toFixed(1)).join(" | ")} |`);
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
