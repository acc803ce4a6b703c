// Host benchmarks against the real demo binary under the current display: start-up against
// a bare WebKitGTK program, the bridge's round trip, read_local_file throughput, conversion
// against running ImageMagick directly, and the host's peak memory. Prints one table.
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { BINARY, ROOT, callFromPage, startApp } from "../tests/desktop/support/app";
import { stopProcess } from "../tests/support/processes";

const BARE = join(ROOT, "build/demo/bench/bare_webview");
const DIST = join(ROOT, "build/demo/dist");
const RUNS = Number(process.env.BENCH_RUNS ?? 5);

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// The demo build's page asks the update server first thing; its first request marks the
// moment the page's script runs.
let onUpdateRequest: (() => void) | undefined;
function updateServer(): Promise<Server> {
  const server = createServer((_req, res) => {
    onUpdateRequest?.();
    res.writeHead(204, { "Access-Control-Allow-Origin": "*" });
    res.end();
  });
  return new Promise((resolve) => server.listen(8789, "127.0.0.1", () => resolve(server)));
}

function env(): NodeJS.ProcessEnv {
  const home = mkdtempSync(join(tmpdir(), "brisalen-bench-"));
  return {
    ...process.env,
    XDG_DATA_HOME: home,
    XDG_CACHE_HOME: join(home, "cache"),
    WEBKIT_DISABLE_COMPOSITING_MODE: "1",
  };
}

async function startupOfApp(): Promise<number> {
  const started = performance.now();
  const ready = new Promise<number>((resolve) => {
    onUpdateRequest = () => resolve(performance.now() - started);
  });
  const child = spawn(BINARY, [], { env: env(), stdio: "ignore" });
  const ms = await ready;
  onUpdateRequest = undefined;
  await stopProcess(child);
  return ms;
}

async function startupOfBare(): Promise<number> {
  const started = performance.now();
  const child = spawn(BARE, [DIST], { env: env(), stdio: ["ignore", "pipe", "ignore"] });
  const ms = await new Promise<number>((resolve) => {
    child.stdout.on("data", (chunk: Buffer) => {
      if (chunk.toString().includes("ready")) resolve(performance.now() - started);
    });
  });
  await stopProcess(child);
  return ms;
}

function peakRss(pid: string): number {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(/VmHWM:\s+(\d+)/.exec(status)?.[1] ?? 0) / 1024;
}

async function main() {
  const server = await updateServer();
  const rows: [string, string][] = [];

  const app: number[] = [];
  const bare: number[] = [];
  for (let i = 0; i < RUNS; i += 1) {
    app.push(await startupOfApp());
    bare.push(await startupOfBare());
  }
  rows.push([
    "start-up, exec to the page script's first host call (median)",
    `${median(app).toFixed(0)} ms vs bare WebKitGTK ${median(bare).toFixed(0)} ms (ratio ${(median(app) / median(bare)).toFixed(2)})`,
  ]);

  const session = await startApp();
  try {
    const browser = session.browser;
    await browser.url("app://localhost/");
    // Let the page finish its own start-up work before timing anything.
    await new Promise((r) => setTimeout(r, 1500));
    // The page's clock is coarse (about 1 ms): time 300 calls in a row and divide.
    const totalMs = (await browser.executeAsync((done: (ms: number) => void) => {
      (async () => {
        const t0 = performance.now();
        for (let i = 0; i < 300; i += 1) {
          await fetch("ipc://localhost/bench_empty", {
            method: "POST",
            headers: { "Content-Type": "application/json" },
            body: "{}",
          });
        }
        done(performance.now() - t0);
      })();
    })) as number;
    rows.push(["empty bridge call (mean of 300 in a row)", `${(totalMs / 300).toFixed(2)} ms`]);

    const folder = mkdtempSync(join(tmpdir(), "brisalen-bench-files-"));
    const big = join(folder, "big.bin");
    writeFileSync(big, Buffer.alloc(20 * 1024 * 1024, 7));
    const reads: number[] = [];
    for (let i = 0; i < RUNS; i += 1) {
      const ms = (await browser.executeAsync((path: string, done: (ms: number) => void) => {
        const t0 = performance.now();
        fetch("ipc://localhost/read_local_file", {
          method: "POST",
          headers: { "Content-Type": "application/json" },
          body: JSON.stringify({ path }),
        })
          .then((r) => r.arrayBuffer())
          .then(() => done(performance.now() - t0));
      }, big)) as number;
      reads.push(20 / (ms / 1000));
    }
    rows.push(["read_local_file, 20 MB (median)", `${median(reads).toFixed(1)} MB/s`]);

    const photos: string[] = [];
    for (let i = 0; i < RUNS; i += 1) {
      const photo = join(folder, `photo-${i}.jpg`);
      execFileSync("magick", ["convert", "-size", "4000x3000", "plasma:", "-quality", "92", photo]);
      photos.push(photo);
    }
    const viaHost: number[] = [];
    for (const photo of photos) {
      const t0 = performance.now();
      const answer = await callFromPage(browser, "convert_to_webp", {
        inputPath: photo,
        outputDir: join(folder, "host"),
      });
      if (!(answer.value as { success?: boolean }).success) throw new Error(JSON.stringify(answer));
      viaHost.push(performance.now() - t0);
    }
    const direct: number[] = [];
    for (const [i, photo] of photos.entries()) {
      const t0 = performance.now();
      execFileSync("magick", ["convert", photo, "-quality", "85", join(folder, `direct-${i}.webp`)]);
      execFileSync("magick", [
        "convert",
        photo,
        "-resize",
        "1200x1200>",
        "-quality",
        "78",
        join(folder, `thumb-${i}.webp`),
      ]);
      direct.push(performance.now() - t0);
    }
    rows.push([
      "convert_to_webp, 4000x3000 JPEG (median per photo)",
      `${median(viaHost).toFixed(0)} ms vs the two magick commands ${median(direct).toFixed(0)} ms (ratio ${(median(viaHost) / median(direct)).toFixed(2)})`,
    ]);

    const pid = execFileSync("pgrep", ["-n", "-f", BINARY]).toString().trim();
    rows.push(["host peak RSS with the page loaded (after the runs above)", `${peakRss(pid).toFixed(0)} MB`]);
  } finally {
    await session.close();
    server.close();
  }

  console.log("| measure | result |\n|---|---|");
  for (const [name, value] of rows) console.log(`| ${name} | ${value} |`);
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
