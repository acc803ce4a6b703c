// The page's own share of a large batch: the upload wizard in the UI suites' test page, its host answered inside the
// page after a fixed delay, so that what grows from 200 to 2,000 photos is the page's work alone. For each size: the
// rate, the longest main-thread task in the thread's own processor time (a trace, so a busy machine's waits do not
// count), and the page's JavaScript heap (its peak, and what is left after a collection once the batch is done).
// Run: npx playwright test -c bench/upload/playwright.config.ts. PAGE_BENCH_PROFILE=1 also writes a processor profile
// of each batch to test-results/.
import { writeFileSync } from "node:fs";
import path from "node:path";
import type { Page } from "@playwright/test";
import { test } from "../../tests/ui/support/fixtures";
import { watchLongestTask } from "../../tests/ui/support/longestTask";
import { freshEvent, openAlbumRow } from "../../tests/ui/support/uploadFixtures";

const FOLDER = "/fotos/lote";
/** A conversion and one stored file, each answered this long after it was asked (milliseconds). */
const CONVERSION_MS = 20;
const UPLOAD_MS = 2;
const SIZES = (process.env.PAGE_BENCH_SIZES ?? "200,2000").split(",").map(Number);

/** The host's commands, answered inside the page: a folder of `count` photos that convert and store without fault. */
async function installHost(page: Page, count: number) {
  await page.addInitScript(
    ({ folder, count, conversionMs, uploadMs }) => {
      const realFetch = window.fetch.bind(window);
      const prefix = "ipc://localhost/";
      const after = <T>(ms: number, value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), ms));
      const names = Array.from({ length: count }, (_, i) => `IMG_${String(i + 1).padStart(5, "0")}.jpg`);
      const answer = async (name: string, args: Record<string, string>): Promise<[number, unknown]> => {
        switch (name) {
          case "plugin:dialog|open":
            return [200, folder];
          case "list_local_photos":
            if (args.folder !== folder) return [400, `Not a directory: ${args.folder}`];
            return [200, names.map((n) => ({ name: n, path: `${folder}/${n}`, size: 5000, is_directory: false }))];
          case "convert_to_webp": {
            const stem = args.inputPath.slice(args.inputPath.lastIndexOf("/") + 1).replace(/\.jpg$/, "");
            const output = {
              output_path: `${folder}/webp/${stem}.webp`,
              thumb_path: `${folder}/webp/.thumbs/${stem}.webp`,
            };
            return [200, await after(conversionMs, { success: true, ...output, error: null })];
          }
          case "upload_to_bunny":
            return [200, await after(uploadMs, `https://zone.cdn/${args.folder}/${args.filename}`)];
          case "cleanup_conversions":
          case "plugin:updater|check":
            return [200, null];
          default:
            return [400, `Command ${name} not allowed by ACL`];
        }
      };
      window.fetch = async (input: RequestInfo | URL, init?: RequestInit) => {
        const url = typeof input === "string" ? input : input instanceof URL ? input.href : input.url;
        if (!url.startsWith(prefix)) return realFetch(input, init);
        const args = JSON.parse(typeof init?.body === "string" ? init.body : "{}") as Record<string, string>;
        const [status, json] = await answer(decodeURIComponent(url.slice(prefix.length)), args);
        return new Response(JSON.stringify(json), { status, headers: { "Content-Type": "application/json" } });
      };
    },
    { folder: FOLDER, count, conversionMs: CONVERSION_MS, uploadMs: UPLOAD_MS },
  );
}

const rows: string[] = [];

for (const count of SIZES) {
  test(`${count} photos`, async ({ page }) => {
    const event = await freshEvent();
    await installHost(page, count);
    await openAlbumRow(page, event);
    await page.getByRole("button", { name: "Subir fotos" }).click();
    const dialog = page.locator(".ant-modal").filter({ hasText: "Subir fotos a" });
    await dialog.getByRole("checkbox", { name: "Detectar dorsales" }).uncheck();

    const cdp = await page.context().newCDPSession(page);
    const heapMb = async () => (await cdp.send("Runtime.getHeapUsage")).usedSize / 2 ** 20;
    let peakMb = await heapMb();
    const sampling = setInterval(() => {
      heapMb().then(
        (mb) => (peakMb = Math.max(peakMb, mb)),
        () => {},
      );
    }, 100);
    const profiling = process.env.PAGE_BENCH_PROFILE === "1";
    if (profiling) {
      await cdp.send("Profiler.enable");
      await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
      await cdp.send("Profiler.start");
    }
    const longestTask = await watchLongestTask(page);

    await dialog.getByRole("button", { name: "Elegir carpeta" }).click();
    const started = Date.now();
    await dialog.getByText(`${count} foto(s) añadidas a`).waitFor({ timeout: 1_800_000 });
    const seconds = (Date.now() - started) / 1000;

    const longestMs = await longestTask();
    clearInterval(sampling);
    if (profiling) {
      const { profile } = await cdp.send("Profiler.stop");
      writeFileSync(path.join("test-results", `page-${count}.cpuprofile`), JSON.stringify(profile));
    }
    await cdp.send("HeapProfiler.collectGarbage");
    const leftMb = await heapMb();
    rows.push(
      `| ${count} | ${(count / seconds).toFixed(1)} photos/s | ${longestMs.toFixed(0)} ms | ${peakMb.toFixed(0)} MB | ${leftMb.toFixed(0)} MB |`,
    );
  });
}

test.afterAll(() => {
  console.log(
    [
      `conversion ${CONVERSION_MS} ms, each stored file ${UPLOAD_MS} ms, ${SIZES.join(" and ")} photos`,
      "| photos | rate | longest main-thread task (thread time) | JS heap peak | JS heap after the batch |",
      "|---|---|---|---|---|",
      ...rows,
    ].join("\n"),
  );
});
