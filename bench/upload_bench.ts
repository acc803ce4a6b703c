// The upload wizard from folder to registration through the real program's window, against fakes/backend and
// fakes/storage (started here on their demo ports). Run inside a network namespace of its own (bench/run does), so
// that the link can be limited with netem on loopback; where the kernel has no netem, an emulated link (fakes/link)
// stands in front of the storage fake instead. Prints tables, no pass/fail:
//  - an album of camera-like photos, through a link of 40 Mbit/s with 30 ms delay: the wall time against the physical
//    limit max(single-core conversion seconds / cores, bytes stored / link rate), and the share of the batch during
//    which the link is busy;
//  - the same album unthrottled, against what a power user would script: magick run 8-wide by xargs, then curl -T;
//  - batches of 200 and 2,000 small photos: the rate, the page's longest main-thread stall and the web process's memory.
// BENCH_PHOTOS and BENCH_SIZE shrink the album for a quick look (defaults 32 and 6000x4000); BENCH_LARGE_ONLY=1 runs
// only the batches of 200 and 2,000 photos, back to back; BENCH_COUNTS picks other sizes for them ("200" for a quick look).
import { execFileSync, execSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { availableParallelism, tmpdir } from "node:os";
import { join } from "node:path";

import { startFakes } from "../tests/desktop/globalSetup";
import { startListening, type Started } from "../tests/support/processes";
import { BINARY, ROOT, startApp, type App } from "../tests/desktop/support/app";
import {
  STORAGE,
  ZONE,
  addedStart,
  chooseFolder,
  newAlbum,
  openWizard,
  storagePuts,
  type StoragePut,
} from "../tests/desktop/support/uploadWindow";

const PHOTOS = Number(process.env.BENCH_PHOTOS ?? 32);
const SIZE = process.env.BENCH_SIZE ?? "6000x4000";
const LINK_BITS_PER_S = 40e6;
const LINK_DELAY_MS = 30;
/** Where the storage fake listens when an emulated link takes its demo port. */
const STORAGE_BEHIND_LINK = 8790;
const CORES = availableParallelism();
const LARGE_ONLY = process.env.BENCH_LARGE_ONLY === "1";

// The albums this run made, removed when it ends: a run of the full bench leaves gigabytes otherwise.
const madeAlbums: string[] = [];

/** Noise over a gradient, so each photo compresses like a camera photo and none is a copy of another. */
function cameraAlbum(count: number, size: string): string {
  const folder = mkdtempSync(join(tmpdir(), "brisalen-bench-album-"));
  madeAlbums.push(folder);
  const names = Array.from({ length: count }, (_, i) => `IMG_${String(i + 1).padStart(4, "0")}.jpg`);
  const script = names
    .map(
      (name, i) =>
        `magick convert -size ${size} gradient:'#${(i * 37) % 10}a5030-#2${i % 10}80c0' -seed ${i + 1} -attenuate 0.6 +noise Gaussian -quality 92 '${join(folder, name)}'`,
    )
    .join("\n");
  // One command a line; -d keeps xargs from reading the quotes inside them.
  execSync(`xargs -d '\\n' -P ${CORES} -I{} sh -c {}`, { input: script, stdio: ["pipe", "ignore", "ignore"] });
  return folder;
}

/** Many copies of one small photo. */
function smallAlbum(count: number): string {
  const folder = mkdtempSync(join(tmpdir(), "brisalen-bench-small-"));
  madeAlbums.push(folder);
  const first = join(folder, "IMG_00001.jpg");
  execFileSync("magick", ["convert", "-size", "160x120", "plasma:", "-quality", "85", first]);
  for (let i = 2; i <= count; i += 1) copyFileSync(first, join(folder, `IMG_${String(i).padStart(5, "0")}.jpg`));
  return folder;
}

/** Whether netem can limit loopback here. */
function netemAvailable(): boolean {
  try {
    execFileSync("tc", ["qdisc", "add", "dev", "lo", "root", "netem", "delay", "1ms"], { stdio: "pipe" });
    execFileSync("tc", ["qdisc", "del", "dev", "lo", "root"], { stdio: "pipe" });
    return true;
  } catch {
    return false;
  }
}

/**
 * The link in front of the storage fake when the kernel has no netem: a process of its own on the storage's demo port,
 * since this process blocks while the script's commands run.
 */
class EmulatedLink {
  private running: Started | null = null;

  async use(shaped: boolean): Promise<void> {
    await this.stop();
    const args = ["fakes/link/server.ts", "--port", "8788", "--target", String(STORAGE_BEHIND_LINK)];
    if (shaped) args.push("--rate-mbit", String(LINK_BITS_PER_S / 1e6), "--delay-ms", String(LINK_DELAY_MS));
    this.running = await startListening(join(ROOT, "node_modules/.bin/tsx"), args, { cwd: ROOT });
  }

  async stop(): Promise<void> {
    await this.running?.stop();
    this.running = null;
  }
}

/** Limits the link to the storage service, or lifts the limit: with netem on loopback, or on the emulated link. */
async function throttle(on: boolean, link: EmulatedLink | null): Promise<void> {
  if (link) return link.use(on);
  if (on)
    execFileSync(
      "tc",
      [
        "qdisc",
        "add",
        "dev",
        "lo",
        "root",
        "netem",
        "delay",
        `${LINK_DELAY_MS}ms`,
        "rate",
        `${LINK_BITS_PER_S / 1e6}mbit`,
      ],
      { stdio: "pipe" },
    );
  else execFileSync("tc", ["qdisc", "del", "dev", "lo", "root"], { stdio: "pipe" });
}

/** Seconds of one core that the conversions of a folder take: the two ImageMagick runs of convert_to_webp, one at a time. */
function singleCoreConversionSeconds(folder: string): number {
  const out = mkdtempSync(join(tmpdir(), "brisalen-bench-single-"));
  const started = performance.now();
  for (const name of readdirSync(folder).filter((n) => n.endsWith(".jpg"))) {
    const env = { ...process.env, MAGICK_THREAD_LIMIT: "1" };
    execFileSync("magick", ["convert", join(folder, name), "-quality", "85", join(out, `${name}.webp`)], { env });
    execFileSync(
      "magick",
      ["convert", join(folder, name), "-resize", "1200x1200>", "-quality", "78", join(out, `t-${name}.webp`)],
      { env },
    );
  }
  rmSync(out, { recursive: true, force: true });
  return (performance.now() - started) / 1000;
}

/** What a power user scripts: magick 8-wide by xargs, then every file stored with curl -T, one after another. */
function powerUser(folder: string, under: string): number {
  const out = mkdtempSync(join(tmpdir(), "brisalen-bench-script-"));
  mkdirSync(join(out, ".thumbs"));
  const started = performance.now();
  execSync(
    `cd '${folder}' && ls *.jpg | xargs -P 8 -I{} sh -c 'magick convert "{}" -quality 85 "${out}/$(basename "{}" .jpg).webp" && magick convert "{}" -resize "1200x1200>" -quality 78 "${out}/.thumbs/$(basename "{}" .jpg).webp"'`,
    { stdio: "ignore", shell: "/bin/bash" },
  );
  const put = (file: string, name: string) =>
    execFileSync("curl", [
      "-sS",
      "-o",
      "/dev/null",
      "-T",
      file,
      "-H",
      "AccessKey: demo-storage-password",
      `${STORAGE}/${under}/${encodeURIComponent(name)}`,
    ]);
  for (const name of readdirSync(folder).filter((n) => n.endsWith(".jpg"))) {
    const webp = name.replace(/\.jpg$/, ".webp");
    put(join(folder, name), name);
    put(join(out, webp), webp);
    put(join(out, ".thumbs", webp), `.thumbs/${webp}`);
  }
  const ms = performance.now() - started;
  rmSync(out, { recursive: true, force: true });
  return ms / 1000;
}

/** The stretches of [from, to] during which at least one PUT was under way, in order, overlaps merged. */
function linkBusySpans(puts: StoragePut[], from: number, to: number): [number, number][] {
  const spans = puts
    .map((p) => [Math.max(p.started, from), Math.min(p.ended, to)] as const)
    .filter(([a, b]) => b > a)
    .sort((x, y) => x[0] - y[0]);
  const merged: [number, number][] = [];
  for (const [a, b] of spans) {
    const last = merged.at(-1);
    if (last && a <= last[1]) last[1] = Math.max(last[1], b);
    else merged.push([a, b]);
  }
  return merged;
}

/** The share of [from, to] during which at least one PUT was under way. */
function busyShare(puts: StoragePut[], from: number, to: number): number {
  const busy = linkBusySpans(puts, from, to).reduce((sum, [a, b]) => sum + b - a, 0);
  return busy / Math.max(1, to - from);
}

/** Where the link stood idle: before the first PUT, between PUTs, after the last one (seconds). */
function idleTimes(puts: StoragePut[], from: number, to: number): string {
  const spans = linkBusySpans(puts, from, to);
  const first = spans[0];
  const last = spans.at(-1);
  if (!first || !last) return "no PUT";
  const between = spans.slice(1).reduce((sum, [a], i) => sum + a - spans[i]![1], 0);
  const s = (ms: number) => (ms / 1000).toFixed(1);
  return `idle ${s(first[0] - from)} s before the first PUT, ${s(between)} s in ${spans.length - 1} gaps between PUTs, ${s(to - last[1])} s after the last`;
}

function rssMb(pid: number): number {
  try {
    return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))?.[1] ?? 0) / 1024;
  } catch {
    return 0;
  }
}

/** Peak resident memory of the program's web processes, sampled until stopped. */
function sampleWebProcess() {
  let peak = 0;
  const timer = setInterval(() => {
    for (const pid of execSync("pgrep -f WebKitWebProcess || true").toString().split("\n").filter(Boolean))
      peak = Math.max(peak, rssMb(Number(pid)));
  }, 200);
  return () => {
    clearInterval(timer);
    return peak;
  };
}

/** Processor seconds of the web process's main thread, where the page's scripts, layout and painting run. */
function mainThreadSeconds(): number {
  const pid = execSync("pgrep -of WebKitWebProcess || true").toString().trim();
  if (!pid) return 0;
  // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th of them, in ticks.
  const fields = readFileSync(`/proc/${pid}/task/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

/** A pause of the page's thread: how long past its 10 ms, when from the chooser's answer, and the title then. */
interface Stall {
  atMs: number;
  ms: number;
  title: string;
}

interface WindowRun {
  seconds: number;
  started: number;
  ended: number;
  longestStallMs: number;
  webProcessMb: number;
}

/** One batch through the window: from the folder chosen to the registration's summary. */
async function throughWindow(
  app: App,
  signedIn: boolean,
  folder: string,
  count: number,
  title: string,
): Promise<WindowRun & { under: string }> {
  const album = await newAlbum(`${title} ${process.pid} ${Date.now()}`);
  const dialog = await openWizard(app.browser, album, signedIn);
  const stopSampling = sampleWebProcess();
  await chooseFolder(dialog, folder);
  // From the moment the chooser answers: typing the path into it is not the program's time, and while the chooser
  // covers the window the web view may hold back the page's timers, which would read as a stall.
  const started = Date.now();
  const mainThreadBefore = mainThreadSeconds();
  await app.browser.execute(() => {
    const w = window as unknown as { longestStall: number; stalls: Stall[] };
    w.longestStall = 0;
    w.stalls = [];
    const first = performance.now();
    let last = first;
    window.setInterval(() => {
      const now = performance.now();
      const late = now - last - 10;
      w.longestStall = Math.max(w.longestStall, late);
      // Where in the batch each long pause fell (the title carries the batch's percentage) tells its cause.
      if (late >= 50) w.stalls.push({ atMs: Math.round(last - first), ms: Math.round(late), title: document.title });
      last = now;
    }, 10);
  });
  // One text search of the page a poll: an XPath over every element, as the suites wait, took a quarter to a third of the page's
  // thread while the batch ran and lengthened its pauses.
  const summary = addedStart(count);
  await app.browser.waitUntil(
    async () =>
      (await app.browser.execute(
        (text: string) => document.body.textContent?.includes(text) ?? false,
        summary,
      )) as boolean,
    { timeout: 3_600_000, interval: 200 },
  );
  const ended = Date.now();
  const mainThread = mainThreadSeconds() - mainThreadBefore;
  const webProcessMb = stopSampling();
  const { longestStallMs, stalls } = (await app.browser.execute(() => {
    const w = window as unknown as { longestStall: number; stalls: Stall[] };
    return { longestStallMs: w.longestStall, stalls: w.stalls };
  })) as { longestStallMs: number; stalls: Stall[] };
  const longest = [...stalls].sort((a, b) => b.ms - a.ms).slice(0, 5);
  console.error(
    `${title}: the page's thread busy ${mainThread.toFixed(1)} s of ${((ended - started) / 1000).toFixed(1)} s; ${stalls.length} pauses of 50 ms or more; longest: ${longest.map((p) => `${p.ms} ms at ${p.atMs} ms ("${p.title}")`).join(", ")}`,
  );
  await dialog.$("button=Cerrar").click();
  return { seconds: (ended - started) / 1000, started, ended, longestStallMs, webProcessMb, under: album.storedUnder };
}

async function main() {
  // Where the kernel has no netem, the storage fake moves behind an emulated link, on the port the program knows.
  const emulate = !LARGE_ONLY && !netemAvailable();
  const stopFakes = await startFakes(emulate ? STORAGE_BEHIND_LINK : 8788);
  const link = emulate ? new EmulatedLink() : null;
  await link?.use(false);
  const rows: [string, string][] = [];
  // Each row is told as soon as it is measured: the large batches take long.
  const record = (name: string, value: string) => {
    rows.push([name, value]);
    console.error(`${name}: ${value}`);
  };
  const app = await startApp();
  try {
    let signedIn = false;
    if (!LARGE_ONLY) signedIn = await cameraAlbumRuns(app, link, record);
    await largeBatches(app, signedIn, record);
  } finally {
    await app.close();
    await link?.stop();
    await stopFakes();
    for (const folder of madeAlbums) rmSync(folder, { recursive: true, force: true });
  }
  console.log(`program: ${BINARY}; ${CORES} cores`);
  console.log("| measure | result |\n|---|---|");
  for (const [name, value] of rows) console.log(`| ${name} | ${value} |`);
}

type Recorder = (name: string, value: string) => void;

/** The album of camera photos through the limited link and unthrottled, against the limit and the script. */
async function cameraAlbumRuns(app: App, link: EmulatedLink | null, record: Recorder): Promise<boolean> {
  console.error(`album: ${PHOTOS} photos of ${SIZE}`);
  const album = cameraAlbum(PHOTOS, SIZE);
  const singleCore = singleCoreConversionSeconds(album);
  const conversionLimit = singleCore / CORES;
  let signedIn = false;

  await throttle(true, link);
  const throttled = await (async () => {
    try {
      return await throughWindow(app, signedIn, album, PHOTOS, "Bench red");
    } finally {
      await throttle(false, link);
    }
  })();
  signedIn = true;
  const stored = (await storagePuts(throttled.under)).filter((p) => p.status === 201);
  const bytes = stored.reduce((sum, p) => sum + p.bytes, 0);
  const limit = Math.max(conversionLimit, (bytes * 8) / LINK_BITS_PER_S);
  record(
    `${PHOTOS} photos ${SIZE}, link 40 Mbit/s 30 ms${link ? " (emulated in user space: this kernel has no netem)" : " (netem)"}`,
    `${throttled.seconds.toFixed(1)} s vs limit ${limit.toFixed(1)} s (${(throttled.seconds / limit).toFixed(2)}×; goal ≤ 1.15×); link busy ${(busyShare(stored, throttled.started, throttled.ended) * 100).toFixed(0)} % of the batch (${idleTimes(stored, throttled.started, throttled.ended)}); ${(bytes / 1e6).toFixed(0)} MB stored`,
  );

  const run = await throughWindow(app, signedIn, album, PHOTOS, "Bench loopback");
  signedIn = true;
  const puts = (await storagePuts(run.under)).filter((p) => p.status === 201);
  const script = powerUser(album, `${ZONE}/BENCH-SCRIPT-${process.pid}`);
  record(
    `${PHOTOS} photos ${SIZE}, unthrottled loopback`,
    `${run.seconds.toFixed(1)} s vs script (magick 8-wide by xargs, then curl -T) ${script.toFixed(1)} s (${(run.seconds / script).toFixed(2)}×; goal ≤ 1.0×); conversion limit ${conversionLimit.toFixed(1)} s (${singleCore.toFixed(0)} single-core s / ${CORES} cores); link busy ${(busyShare(puts, run.started, run.ended) * 100).toFixed(0)} %`,
  );
  return signedIn;
}

/** Batches of 200 and 2,000 small photos, back to back: the rate, the longest stall and the web process's memory. */
async function largeBatches(app: App, wasSignedIn: boolean, record: Recorder): Promise<void> {
  let signedIn = wasSignedIn;
  const small: Record<number, WindowRun> = {};
  const counts = (process.env.BENCH_COUNTS ?? "200,2000").split(",").map(Number);
  for (const count of counts) {
    small[count] = await throughWindow(app, signedIn, smallAlbum(count), count, `Bench ${count}`);
    signedIn = true;
    record(
      `${count} small photos`,
      `${(count / small[count].seconds).toFixed(2)} photos/s; longest main-thread stall ${small[count].longestStallMs.toFixed(0)} ms (goal < 100); web process ${small[count].webProcessMb.toFixed(0)} MB (goal < 600)`,
    );
  }
  if (!small[200] || !small[2000]) return;
  const ratio = 2000 / small[2000].seconds / (200 / small[200].seconds);
  record("rate of 2,000 against 200", `${(ratio * 100).toFixed(0)} % (goal ≥ 80 %)`);
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
