import { afterEach, describe, expect, it, vi } from "vitest";
import type { ConversionResult, FileEntry, StoredFileUpload } from "../../host";
import type { LocalPhoto, PhotoRegistration } from "../types";
import {
  cleanUp,
  forgetMissingConversions,
  prepareBatch,
  registerBatch,
  transfer,
  type Batch,
  type BatchOutcome,
  type BatchPorts,
  type BatchWatch,
} from "./batchRunner";

const SETTINGS = { bunnyStorageZone: "z", bunnyStoragePassword: "p", bunnyStorageEndpoint: "", whatsappNumber: "" };
const ALBUM = { eventId: "evt", eventFolder: "EVT", title: "Salida", folder: "SALIDA" };
const stem = (name: string) => name.replace(/\.[^.]*$/, "");
const photos = (...names: string[]): LocalPhoto[] => names.map((name) => ({ name, path: `/f/${name}` }));
const listingOf = (batch: LocalPhoto[]): FileEntry[] =>
  batch.map(({ name, path }) => ({ name, path, size: 10, is_directory: false }));
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

interface Rules {
  /** Conversions wait until `release`d. */
  hold?: boolean;
  /** Names whose conversion is refused, with the host's text. */
  refuse?: Record<string, string>;
  /** Stored paths (folder/name) whose next PUT fails, once each. */
  failPut?: string[];
  register?: unknown[];
  albumNames?: string[];
  /** What the conversion folder and its thumbnails hold, by name. */
  onDisk?: { copies: string[]; thumbs: string[] };
  concurrency?: number;
}

/** A host and a back end that write down every call, in one line each, and fail where told. */
function fakePorts(rules: Rules = {}) {
  const calls: string[] = [];
  const held = new Map<string, () => void>();
  const failPut = [...(rules.failPut ?? [])];
  const registerFaults = [...(rules.register ?? [])];
  let clock = 0;
  const ports: BatchPorts = {
    concurrency: rules.concurrency ?? 2,
    now: () => (clock += 1000),
    settings: async () => SETTINGS,
    albumNames: async () => new Set(rules.albumNames ?? []),
    register: async (registration: PhotoRegistration) => {
      calls.push(`register ${registration.photos.map((p) => p.filename).join(",")}`);
      const fault = registerFaults.shift();
      if (fault !== undefined) throw fault;
    },
    host: {
      readLocalFile: async (path) => {
        calls.push(`read ${path}`);
        return new Uint8Array();
      },
      cleanupConversions: async (folder) => void calls.push(`cleanup ${folder}`),
      listLocalPhotos: async (folder) => {
        calls.push(`list ${folder}`);
        const names = folder.endsWith(".thumbs") ? rules.onDisk?.thumbs : rules.onDisk?.copies;
        return (names ?? []).map((name) => ({ name, path: `${folder}/${name}`, size: 5, is_directory: false }));
      },
      convertToWebp: async (inputPath): Promise<ConversionResult> => {
        const name = inputPath.slice(3);
        calls.push(`convert ${name}`);
        if (rules.hold) await new Promise<void>((go) => held.set(name, go));
        const refusal = rules.refuse?.[name];
        if (refusal) return { success: false, output_path: "", thumb_path: "", error: refusal };
        return {
          success: true,
          output_path: `/f/webp/${stem(name)}.webp`,
          thumb_path: `/f/webp/.thumbs/${stem(name)}.webp`,
          error: null,
        };
      },
      generateThumbnail: async (inputPath) => {
        calls.push(`thumbnail ${inputPath.slice(3)}`);
        return `/f/webp/.thumbs/${stem(inputPath.slice(3))}.webp`;
      },
      uploadToBunny: async (upload: StoredFileUpload) => {
        const where = `${upload.folder.replace("EVT/SALIDA", "")}/${upload.filename}`.replace(/^\//, "");
        calls.push(`put ${where}`);
        const fault = failPut.indexOf(where);
        if (fault >= 0) {
          failPut.splice(fault, 1);
          throw "Bunny upload failed (500 Internal Server Error): x";
        }
        return "";
      },
    },
  };
  const watch: BatchWatch = { changed: () => undefined, stopped: () => false };
  const release = (name: string) => {
    const go = held.get(name);
    if (!go) throw new Error(`${name} is not converting`);
    held.delete(name);
    go();
  };
  return { ports, calls, watch, release, converting: () => [...held.keys()] };
}

async function prepared(fake: ReturnType<typeof fakePorts>, batch: LocalPhoto[]): Promise<Batch> {
  const ready = await prepareBatch(fake.ports, "/f", listingOf(batch), batch, ALBUM, fake.watch);
  if (ready.outcome !== "ready") throw new Error(ready.outcome);
  return ready.batch;
}

/** Transfer then registration, as the wizard runs them when the bib step is off. */
async function runOnce(fake: ReturnType<typeof fakePorts>, batch: Batch): Promise<BatchOutcome> {
  const moved = await transfer(fake.ports, batch, fake.watch);
  if (moved.outcome !== "done") return moved;
  return registerBatch(fake.ports, batch, ALBUM, false, fake.watch);
}

const puts = (calls: string[]) => calls.filter((c) => c.startsWith("put ")).map((c) => c.slice(4));

afterEach(() => vi.restoreAllMocks());

describe("conversion and upload overlapped", () => {
  it("stores photo i as soon as it and every photo before it are converted, while the rest convert", async () => {
    const fake = fakePorts({ hold: true, concurrency: 2 });
    const batch = await prepared(fake, photos("a.jpg", "b.jpg", "c.jpg", "d.jpg"));
    const run = transfer(fake.ports, batch, fake.watch);
    await settle();
    expect(fake.converting()).toEqual(["a.jpg", "b.jpg"]);

    // b finishes first: nothing is stored before a.
    fake.release("b.jpg");
    await settle();
    expect(puts(fake.calls)).toEqual([]);
    expect(fake.converting()).toEqual(["a.jpg", "c.jpg"]);
    expect(batch.work.map((w) => w.status)).toEqual(["converting", "converted", "converting", "pending"]);

    // a lands: a and b are stored, in order, while c and d still convert.
    fake.release("a.jpg");
    await settle();
    expect(puts(fake.calls)).toEqual(["a.jpg", "a.webp", ".thumbs/a.webp", "b.jpg", "b.webp", ".thumbs/b.webp"]);
    expect(fake.converting()).toEqual(["c.jpg", "d.jpg"]);

    fake.release("d.jpg");
    fake.release("c.jpg");
    expect(await run).toEqual({ outcome: "done" });
    expect(puts(fake.calls).filter((p) => !p.startsWith(".") && p.endsWith(".webp"))).toEqual([
      "a.webp",
      "b.webp",
      "c.webp",
      "d.webp",
    ]);
    expect(await registerBatch(fake.ports, batch, ALBUM, true, fake.watch)).toEqual({ outcome: "done" });
    expect(fake.calls.slice(-2)).toEqual(["register a.webp,b.webp,c.webp,d.webp", "cleanup /f"]);
  });

  it("starts nothing after a failure, lets the running work end, and tells the lowest-numbered failure", async () => {
    const fake = fakePorts({
      hold: true,
      concurrency: 3,
      refuse: { "c.jpg": "ImageMagick error: c", "b.jpg": "ImageMagick error: b" },
    });
    const batch = await prepared(fake, photos("a.jpg", "b.jpg", "c.jpg", "d.jpg"));
    const run = transfer(fake.ports, batch, fake.watch);
    await settle();
    fake.release("c.jpg");
    await settle();
    // d never starts, and a is not stored though it converts after the failure.
    expect(fake.converting()).toEqual(["a.jpg", "b.jpg"]);
    fake.release("a.jpg");
    await settle();
    fake.release("b.jpg");
    expect(await run).toEqual({
      outcome: "failed",
      stage: "convert",
      failure: "No se pudo convertir b.jpg: ImageMagick error: b",
    });
    expect(puts(fake.calls)).toEqual([]);
    expect(fake.calls).not.toContain("convert d.jpg");
    expect(batch.work.map((w) => w.status)).toEqual(["converted", "pending", "pending", "pending"]);
  });

  it("stops sending once the batch is stopped, and says so", async () => {
    const fake = fakePorts();
    let stopped = false;
    const batch = await prepared(fake, photos("a.jpg", "b.jpg"));
    const watch: BatchWatch = {
      changed: () => {
        if (batch.work[0].status === "uploading") stopped = true;
      },
      stopped: () => stopped,
    };
    expect(await transfer(fake.ports, batch, watch)).toEqual({ outcome: "stopped" });
    expect(puts(fake.calls)).toEqual(["a.jpg"]);
    expect(batch.work.map((w) => w.uploaded)).toEqual([false, false]);
  });
});

describe("retry without starting over", () => {
  // What the second run sends for each point of failure: never a stored file again, never a copy still on disk converted again.
  it.each<[string, Rules, string[], string[]]>([
    [
      "a conversion refused (its copy was never made)",
      { refuse: { "b.jpg": "x" }, concurrency: 1, onDisk: { copies: ["a.webp"], thumbs: ["a.webp"] } },
      ["convert b.jpg", "convert c.jpg"],
      ["b.jpg", "b.webp", ".thumbs/b.webp", "c.jpg", "c.webp", ".thumbs/c.webp"],
    ],
    [
      "a source's PUT refused",
      { failPut: ["b.jpg"], concurrency: 3, onDisk: { copies: ["b.webp", "c.webp"], thumbs: ["b.webp", "c.webp"] } },
      [],
      ["b.jpg", "b.webp", ".thumbs/b.webp", "c.jpg", "c.webp", ".thumbs/c.webp"],
    ],
    [
      "a copy's PUT refused: its stored source is not sent again",
      { failPut: ["b.webp"], concurrency: 3, onDisk: { copies: ["b.webp", "c.webp"], thumbs: ["b.webp", "c.webp"] } },
      [],
      ["b.webp", ".thumbs/b.webp", "c.jpg", "c.webp", ".thumbs/c.webp"],
    ],
    [
      "a copy's PUT refused and the copies gone from the disk meanwhile",
      { failPut: ["b.webp"], concurrency: 3, onDisk: { copies: ["c.webp"], thumbs: ["c.webp"] } },
      ["convert b.jpg"],
      ["b.webp", ".thumbs/b.webp", "c.jpg", "c.webp", ".thumbs/c.webp"],
    ],
  ])("%s", async (_what, rules, convertedAgain, sentAgain) => {
    const fake = fakePorts({ ...rules, refuse: undefined });
    if (rules.refuse) {
      // Refused once: the retry's conversion of the same photo works.
      const convert = fake.ports.host.convertToWebp;
      let refusals = { ...rules.refuse };
      fake.ports.host.convertToWebp = async (inputPath, outputDir) => {
        const name = inputPath.slice(3);
        if (refusals[name]) {
          fake.calls.push(`convert ${name}`);
          refusals = {};
          return { success: false, output_path: "", thumb_path: "", error: "x" };
        }
        return convert(inputPath, outputDir);
      };
    }
    const batch = await prepared(fake, photos("a.jpg", "b.jpg", "c.jpg"));
    expect((await runOnce(fake, batch)).outcome).toBe("failed");
    expect(fake.calls.some((c) => c.startsWith("register"))).toBe(false);

    const firstRun = fake.calls.length;
    await forgetMissingConversions(fake.ports, batch);
    expect(await runOnce(fake, batch)).toEqual({ outcome: "done" });
    const again = fake.calls.slice(firstRun);
    expect(again.filter((c) => c.startsWith("convert"))).toEqual(convertedAgain);
    expect(puts(again)).toEqual(sentAgain);
    expect(fake.calls.filter((c) => c.startsWith("register"))).toEqual(["register a.webp,b.webp,c.webp"]);
  });

  it("after a refused registration only the registration runs again, once", async () => {
    const fake = fakePorts({ register: [new Error("down")] });
    const batch = await prepared(fake, photos("a.jpg", "b.webp"));
    expect(await runOnce(fake, batch)).toEqual({
      outcome: "failed",
      stage: "register",
      failure: "No se pudieron registrar las fotos",
    });
    const firstRun = fake.calls.length;
    expect(await registerBatch(fake.ports, batch, ALBUM, false, fake.watch)).toEqual({ outcome: "done" });
    expect(fake.calls.slice(firstRun)).toEqual(["register a.webp,b.webp", "cleanup /f"]);
  });

  it("a retry that fails again tells its own failure", async () => {
    const fake = fakePorts({ failPut: ["b.webp", "b.webp"] });
    const batch = await prepared(fake, photos("a.jpg", "b.jpg"));
    await runOnce(fake, batch);
    expect(await runOnce(fake, batch)).toEqual({
      outcome: "failed",
      stage: "upload",
      failure: "No se pudo subir b.jpg: Bunny upload failed (500 Internal Server Error): x",
    });
  });
});

describe("before the batch", () => {
  it("sets aside the photos whose stored name the album already holds: not converted, sent or registered", async () => {
    const fake = fakePorts({ albumNames: ["a.webp", "C.webp"] });
    const batch = await prepared(fake, photos("a.jpg", "b.png", "c.webp"));
    expect(batch.skipped.map((p) => p.name)).toEqual(["a.jpg"]);
    expect(await runOnce(fake, batch)).toEqual({ outcome: "done" });
    expect(fake.calls.filter((c) => !c.startsWith("put"))).toEqual([
      "convert b.png",
      "thumbnail c.webp",
      "register b.webp,c.webp",
      "cleanup /f",
    ]);
  });

  it("a failed read of the album's names stops the batch before any conversion", async () => {
    const fake = fakePorts();
    fake.ports.albumNames = () => Promise.reject(new Error("down"));
    const ready = await prepareBatch(fake.ports, "/f", [], photos("a.jpg"), ALBUM, fake.watch);
    expect(ready).toEqual({
      outcome: "failed",
      stage: "prepare",
      failure: "No se pudieron cargar las fotos del álbum",
    });
    expect(fake.calls).toEqual([]);
  });
});

describe("clean-up", () => {
  it("removes the conversion folder once, and only when a conversion has run", async () => {
    const fake = fakePorts();
    const untouched = await prepared(fake, photos("a.jpg"));
    await cleanUp(fake.ports.host, untouched);
    expect(fake.calls).toEqual([]);

    const batch = await prepared(fake, photos("a.jpg"));
    await runOnce(fake, batch);
    await cleanUp(fake.ports.host, batch);
    expect(fake.calls.filter((c) => c.startsWith("cleanup"))).toEqual(["cleanup /f"]);
  });
});
