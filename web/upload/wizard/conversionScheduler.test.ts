import { afterEach, describe, expect, it, vi } from "vitest";
import { bulkRegistration } from "./batchRegistration";
import { conversionConcurrency, runConversions, type ConversionRun } from "./conversionScheduler";
import type { ConversionResult, StoredFileUpload } from "../../host";
import { convertPhoto, type ConversionHost } from "./photoConversion";
import { transfer, type BatchPorts, type PhotoWork } from "./batchRunner";
import { NOTHING_STORED } from "./photoUpload";
import type { ConvertedPaths, LocalPhoto } from "../types";

interface Pending {
  path: string;
  answer: (result: ConversionResult) => void;
  reject: (text: string) => void;
}

/** A host whose conversions finish only when the test says so, in any order. */
function slowHost() {
  const pending: Pending[] = [];
  const started: string[] = [];
  const host: ConversionHost = {
    convertToWebp: (inputPath) =>
      new Promise<ConversionResult>((answer, reject) => {
        started.push(inputPath);
        pending.push({ path: inputPath, answer, reject });
      }),
    generateThumbnail: (inputPath) => {
      started.push(inputPath);
      return Promise.resolve(`/f/webp/.thumbs/${inputPath.slice(3)}`);
    },
  };
  const take = (name: string): Pending => {
    const index = pending.findIndex((p) => p.path === `/f/${name}`);
    if (index < 0) throw new Error(`${name} is not converting`);
    return pending.splice(index, 1)[0];
  };
  const stem = (name: string) => name.replace(/\.[^.]*$/, "");
  return {
    host,
    started,
    running: () => pending.map((p) => p.path.slice(3)),
    succeed: (name: string) =>
      take(name).answer({
        success: true,
        output_path: `/f/webp/${stem(name)}.webp`,
        thumb_path: `/f/webp/.thumbs/${stem(name)}.webp`,
        error: null,
      }),
    refuse: (name: string, error: string | null) =>
      take(name).answer({ success: false, output_path: "", thumb_path: "", error }),
    reject: (name: string, text: string) => take(name).reject(text),
  };
}

const photos = (...names: string[]): LocalPhoto[] => names.map((name) => ({ name, path: `/f/${name}` }));
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function convertAll(
  fake: ReturnType<typeof slowHost>,
  batch: LocalPhoto[],
  concurrency: number,
  abandoned = () => false,
) {
  const order: number[] = [];
  const run = runConversions<ConvertedPaths>(
    batch.length,
    concurrency,
    (i) => convertPhoto(fake.host, batch[i], "/f"),
    {
      onStart: (i) => order.push(i),
      abandoned,
    },
  );
  let result: ConversionRun<ConvertedPaths> | undefined;
  void run.then((r) => (result = r));
  return { order, run, result: () => result };
}

afterEach(() => vi.restoreAllMocks());

describe("conversionConcurrency", () => {
  it.each<[number | undefined, number]>([
    [undefined, 1],
    [0, 1],
    [1, 1],
    [2, 2],
    [3, 3],
    [6, 6],
    [8, 8],
    [32, 8],
  ])("with %s cores runs %s at once", (cores, k) => {
    expect(conversionConcurrency(cores)).toBe(k);
  });
});

describe("the conversion stage", () => {
  it("runs K at once, starts each as a lane frees, and keeps results by photo whatever order they finish in", async () => {
    const fake = slowHost();
    const batch = photos("a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg");
    const run = convertAll(fake, batch, 2);
    await settle();
    expect(fake.running()).toEqual(["a.jpg", "b.jpg"]);
    expect(run.order).toEqual([0, 1]);

    fake.succeed("b.jpg");
    await settle();
    expect(fake.running()).toEqual(["a.jpg", "c.jpg"]);
    expect(run.order).toEqual([0, 1, 2]);

    fake.succeed("c.jpg");
    await settle();
    fake.succeed("d.jpg");
    await settle();
    expect(fake.running()).toEqual(["a.jpg", "e.jpg"]);
    fake.succeed("e.jpg");
    fake.succeed("a.jpg");
    const result = await run.run;
    expect(run.order).toEqual([0, 1, 2, 3, 4]);
    expect(result).toEqual({
      outcome: "converted",
      results: ["a", "b", "c", "d", "e"].map((s) => ({
        webp: `/f/webp/${s}.webp`,
        thumb: `/f/webp/.thumbs/${s}.webp`,
      })),
    });
  });

  it("starts nothing after a failure, awaits the running ones, and tells the lowest-numbered failure", async () => {
    const fake = slowHost();
    const run = convertAll(fake, photos("a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"), 3);
    await settle();
    fake.refuse("c.jpg", "ImageMagick error: bad c");
    await settle();
    expect(fake.running()).toEqual(["a.jpg", "b.jpg"]);
    expect(run.result()).toBeUndefined();

    fake.reject("b.jpg", "Task join error: lost");
    await settle();
    expect(run.result()).toBeUndefined();
    fake.succeed("a.jpg");
    expect(await run.run).toEqual({
      outcome: "failed",
      index: 1,
      failure: "No se pudo convertir b.jpg: Task join error: lost",
    });
    expect(fake.started).toEqual(["/f/a.jpg", "/f/b.jpg", "/f/c.jpg"]);
  });

  it.each<[string, (fake: ReturnType<typeof slowHost>) => void, string]>([
    [
      "success false with an error",
      (f) => f.refuse("a.jpg", "ImageMagick error: x"),
      "No se pudo convertir a.jpg: ImageMagick error: x",
    ],
    ["success false without an error", (f) => f.refuse("a.jpg", null), "No se pudo convertir a.jpg: error desconocido"],
    [
      "a rejected call",
      (f) => f.reject("a.jpg", "Failed to create webp directory: denied"),
      "No se pudo convertir a.jpg: Failed to create webp directory: denied",
    ],
  ])("words %s", async (_name, fail, failure) => {
    const fake = slowHost();
    const run = convertAll(fake, photos("a.jpg"), 4);
    await settle();
    fail(fake);
    expect(await run.run).toEqual({ outcome: "failed", index: 0, failure });
  });

  it("makes only a thumbnail of a WebP source and goes on without one when it fails", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const host: ConversionHost = {
      convertToWebp: () => Promise.reject(new Error("not for WebP")),
      generateThumbnail: (path) =>
        path.endsWith("B.WEBP") ? Promise.reject("ImageMagick error: no") : Promise.resolve("/f/webp/.thumbs/a.webp"),
    };
    const batch = photos("a.webp", "B.WEBP");
    const result = await runConversions(2, 2, (i) => convertPhoto(host, batch[i], "/f"));
    expect(result).toEqual({
      outcome: "converted",
      results: [
        { webp: "/f/a.webp", thumb: "/f/webp/.thumbs/a.webp" },
        { webp: "/f/B.WEBP", thumb: "" },
      ],
    });
    expect(warn.mock.calls).toEqual([["No se pudo generar la miniatura de B.WEBP: ImageMagick error: no"]]);
  });

  it("starts nothing more once the batch is abandoned", async () => {
    const fake = slowHost();
    let closed = false;
    const run = convertAll(fake, photos("a.jpg", "b.jpg", "c.jpg"), 2, () => closed);
    await settle();
    closed = true;
    fake.succeed("a.jpg");
    fake.succeed("b.jpg");
    expect(await run.run).toEqual({ outcome: "abandoned" });
    expect(fake.started).toEqual(["/f/a.jpg", "/f/b.jpg"]);
  });
});

describe("after conversions that finished out of order", () => {
  it("uploads and registers the photos in the listing's order", async () => {
    const fake = slowHost();
    const batch = photos("c.jpg", "a.png", "b.webp");
    const run = convertAll(fake, batch, 4);
    await settle();
    fake.succeed("a.png");
    fake.succeed("c.jpg");
    const converted = await run.run;
    if (converted.outcome !== "converted") throw new Error(converted.outcome);

    const puts: StoredFileUpload[] = [];
    const access = { bunnyZone: "z", bunnyPassword: "p", bunnyEndpoint: "https://storage.example" };
    const done: number[] = [];
    const work: PhotoWork[] = batch.map((photo, i) => ({
      photo,
      status: "converted",
      converted: converted.results[i],
      stored: { ...NOTHING_STORED },
      uploaded: false,
    }));
    const ports = {
      host: { uploadToBunny: async (request: StoredFileUpload) => void puts.push(request) },
      concurrency: 1,
      now: () => 0,
    } as unknown as BatchPorts;
    const uploaded = await transfer(
      ports,
      {
        folder: "/f",
        target: { access, albumFolder: "EVT/ALB", thumbnailFolder: "EVT/ALB/.thumbs" },
        work,
        skipped: [],
        converting: false,
        registered: false,
        uploadTimes: [],
      },
      { changed: () => work.forEach((w, i) => w.uploaded && !done.includes(i) && done.push(i)), stopped: () => false },
    );
    expect(uploaded).toEqual({ outcome: "done" });
    expect(done).toEqual([0, 1, 2]);
    expect(puts.map((p) => [p.filePath, p.folder, p.filename])).toEqual([
      ["/f/c.jpg", "EVT/ALB", "c.jpg"],
      ["/f/webp/c.webp", "EVT/ALB", "c.webp"],
      ["/f/webp/.thumbs/c.webp", "EVT/ALB/.thumbs", "c.webp"],
      ["/f/a.png", "EVT/ALB", "a.png"],
      ["/f/webp/a.webp", "EVT/ALB", "a.webp"],
      ["/f/webp/.thumbs/a.webp", "EVT/ALB/.thumbs", "a.webp"],
      ["/f/b.webp", "EVT/ALB", "b.webp"],
      ["/f/webp/.thumbs/b.webp", "EVT/ALB/.thumbs", "b.webp"],
    ]);
    expect(
      puts.every(
        (p) => p.bunnyZone === "z" && p.bunnyPassword === "p" && p.bunnyEndpoint === "https://storage.example",
      ),
    ).toBe(true);
    expect(bulkRegistration("evt", { title: " Salida ", folder: "SALIDA" }, batch, true)).toEqual({
      eventId: "evt",
      albumTitle: " Salida ",
      albumFolder: "SALIDA",
      photos: [
        { filename: "c.webp", originalFilename: "c.jpg" },
        { filename: "a.webp", originalFilename: "a.png" },
        { filename: "b.webp", originalFilename: "b.webp" },
      ],
      detectBibs: true,
    });
  });
});
