// The upload wizard's conversion stage in the real window: an album of 16 photos of
// 4000x3000 converted by the page's scheduler through convert_to_webp, against the same
// conversions run one after another with bare magick. Also the page's longest main-thread
// stall while it runs, and the peak memory of the host with its ImageMagick children.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { BINARY, ROOT, startApp } from "../tests/desktop/support/app";
import { pageBundle } from "../tests/desktop/support/pageBundle";
import type { ConversionStageRun } from "./upload/pageEntry";

const PHOTOS = 16;

function album(): { folder: string; paths: string[] } {
  const folder = mkdtempSync(join(tmpdir(), "brisalen-bench-album-"));
  const first = join(folder, "IMG_0001.jpg");
  // One plasma photo, copied: every conversion does the same work.
  execFileSync("magick", ["convert", "-size", "4000x3000", "plasma:", "-quality", "92", first]);
  const paths = [first];
  for (let i = 2; i <= PHOTOS; i += 1) {
    const copy = join(folder, `IMG_${String(i).padStart(4, "0")}.jpg`);
    copyFileSync(first, copy);
    paths.push(copy);
  }
  return { folder, paths };
}

/** The two ImageMagick runs of one convert_to_webp, one photo after another. */
function bareMagick(folder: string, paths: string[]): number {
  const out = mkdtempSync(join(folder, "bare-"));
  const started = performance.now();
  for (const [i, path] of paths.entries()) {
    execFileSync("magick", ["convert", path, "-quality", "85", join(out, `${i}.webp`)]);
    execFileSync("magick", ["convert", path, "-resize", "1200x1200>", "-quality", "78", join(out, `thumb-${i}.webp`)]);
  }
  return performance.now() - started;
}

function parents(): Map<number, { ppid: number; comm: string }> {
  const table = new Map<number, { ppid: number; comm: string }>();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const comm = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      table.set(Number(entry), { ppid, comm });
    } catch {
      // gone meanwhile
    }
  }
  return table;
}

function rssMb(pid: number): number {
  try {
    return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))?.[1] ?? 0) / 1024;
  } catch {
    return 0;
  }
}

/** Resident memory of the host and of every ImageMagick process below it, sampled until stopped. */
function sampleMemory(host: number) {
  let peak = 0;
  let peakChildren = 0;
  const timer = setInterval(() => {
    const table = parents();
    const below = (pid: number): boolean => {
      for (let p = table.get(pid)?.ppid; p !== undefined && p > 1; p = table.get(p)?.ppid) if (p === host) return true;
      return false;
    };
    let children = 0;
    let count = 0;
    for (const [pid, { comm }] of table) {
      if ((comm.startsWith("convert") || comm === "magick") && below(pid)) {
        children += rssMb(pid);
        count += 1;
      }
    }
    peak = Math.max(peak, rssMb(host) + children);
    peakChildren = Math.max(peakChildren, count);
  }, 50);
  return {
    stop: () => {
      clearInterval(timer);
      return { peak, peakChildren };
    },
  };
}

async function main() {
  const { folder, paths } = album();
  const bareMs = bareMagick(folder, paths);

  const bundle = await pageBundle(join(ROOT, "bench/upload/pageEntry.ts"));
  const session = await startApp();
  try {
    const browser = session.browser;
    await browser.url("app://localhost/");
    await new Promise((r) => setTimeout(r, 1500));
    await browser.execute(bundle);
    const host = Number(execFileSync("pgrep", ["-n", "-f", BINARY]).toString().trim());
    const memory = sampleMemory(host);
    const run = (await browser.executeAsync(
      (albumFolder: string, photoPaths: string[], done: (run: ConversionStageRun) => void) => {
        void window.runConversionStage!(albumFolder, photoPaths).then(done);
      },
      folder,
      paths,
    )) as ConversionStageRun;
    const { peak, peakChildren } = memory.stop();
    if (run.outcome !== "converted") throw new Error(`conversion stage ended ${run.outcome}`);

    const rows: [string, string][] = [
      [
        `conversion stage, ${PHOTOS} photos 4000x3000 (K = ${run.concurrency} at once)`,
        `${(run.ms / 1000).toFixed(1)} s vs bare magick one after another ${(bareMs / 1000).toFixed(1)} s (ratio ${(run.ms / bareMs).toFixed(2)})`,
      ],
      ["longest main-thread stall of the page meanwhile", `${run.longestStallMs.toFixed(0)} ms`],
      [
        "peak memory, host with its ImageMagick children",
        `${peak.toFixed(0)} MB (up to ${peakChildren} ImageMagick processes at once)`,
      ],
    ];
    console.log("| measure | result |\n|---|---|");
    for (const [name, value] of rows) console.log(`| ${name} | ${value} |`);
  } finally {
    await session.close();
  }
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
