import { afterEach, describe, expect, it, vi } from "vitest";
import type { FileEntry, StoredFileUpload } from "../../host";
import type { LocalPhoto, PhotoRegistration } from "../types";
import { convertStage, registerStage, uploadStage, type BatchPorts, type BatchWatch } from "./batchRunner";

const SETTINGS = { bunnyStorageZone: "z", bunnyStoragePassword: "p", bunnyStorageEndpoint: "", whatsappNumber: "" };
const ALBUM = { eventId: "evt", eventFolder: "EVT", title: "Salida", folder: "SALIDA" };
const photos: LocalPhoto[] = [
  { name: "a.jpg", path: "/f/a.jpg" },
  { name: "b.webp", path: "/f/b.webp" },
];
const listing: FileEntry[] = photos.map(({ name, path }) => ({ name, path, size: 10, is_directory: false }));

interface Faults {
  marker?: "absent";
  settings?: "none";
  convert?: string;
  upload?: string;
  register?: unknown;
  cleanup?: string;
}

/** Ports that write down every call, in one line each, and fail where told. */
function fakePorts(faults: Faults = {}) {
  const calls: string[] = [];
  const ports: BatchPorts = {
    concurrency: 1,
    settings: async () => (faults.settings ? undefined : SETTINGS),
    register: async (registration: PhotoRegistration) => {
      calls.push(`register ${registration.photos.map((p) => p.filename).join(",")} bibs=${registration.detectBibs}`);
      if (faults.register !== undefined) throw faults.register;
    },
    host: {
      readLocalFile: async (path) => {
        calls.push(`read ${path}`);
        if (faults.marker) throw "Failed to read file: gone";
        return new Uint8Array();
      },
      cleanupConversions: async (folder) => {
        calls.push(`cleanup ${folder}`);
        if (faults.cleanup) throw faults.cleanup;
      },
      convertToWebp: async (inputPath) => {
        calls.push(`convert ${inputPath}`);
        if (faults.convert) throw faults.convert;
        return { success: true, output_path: "/f/webp/a.webp", thumb_path: "/f/webp/.thumbs/a.webp", error: null };
      },
      generateThumbnail: async (inputPath) => {
        calls.push(`thumbnail ${inputPath}`);
        return "/f/webp/.thumbs/b.webp";
      },
      uploadToBunny: async (upload: StoredFileUpload) => {
        calls.push(`put ${upload.folder}/${upload.filename}`);
        if (faults.upload && upload.filename === faults.upload)
          throw "Bunny upload failed (500 Internal Server Error): x";
        return "";
      },
    },
  };
  const statuses: string[] = [];
  const watch: BatchWatch = { status: (i, status) => statuses.push(`${i} ${status}`), abandoned: () => false };
  return { ports, calls, statuses, watch };
}

async function wholeBatch(faults: Faults = {}) {
  const fake = fakePorts(faults);
  const converted = await convertStage(fake.ports, "/f", listing, photos, fake.watch);
  if (converted.outcome !== "done") return { ...fake, outcome: converted };
  const uploaded = await uploadStage(fake.ports, converted.value, ALBUM, fake.watch);
  if (uploaded.outcome !== "done") return { ...fake, outcome: uploaded };
  return { ...fake, outcome: await registerStage(fake.ports, converted.value, ALBUM, true, fake.watch) };
}

afterEach(() => vi.restoreAllMocks());

describe("a batch's stages", () => {
  it("converts, stores in order, registers once and removes its conversion folder", async () => {
    const run = await wholeBatch();
    expect(run.outcome).toEqual({ outcome: "done", value: undefined });
    expect(run.calls).toEqual([
      "convert /f/a.jpg",
      "thumbnail /f/b.webp",
      "put EVT/SALIDA/a.jpg",
      "put EVT/SALIDA/a.webp",
      "put EVT/SALIDA/.thumbs/a.webp",
      "put EVT/SALIDA/b.webp",
      "put EVT/SALIDA/.thumbs/b.webp",
      "register a.webp,b.webp bibs=true",
      "cleanup /f",
    ]);
    expect(run.statuses).toEqual(["0 converting", "1 converting", "0 uploading", "0 done", "1 uploading", "1 done"]);
  });

  it.each<[string, Faults, FileEntry[], string, string[]]>([
    [
      "the photographer's own webp folder",
      { marker: "absent" },
      [...listing, { name: "webp", path: "/f/webp", size: 0, is_directory: true }],
      "La carpeta ya tiene una subcarpeta «webp». Cámbiale el nombre o muévela y vuelve a intentarlo.",
      ["read /f/webp/.brisalen-conversions"],
    ],
    [
      "settings without a zone",
      { settings: "none" },
      listing,
      "No se pudo leer la configuración de subida. Inténtalo más tarde.",
      [],
    ],
    [
      "a rejected conversion: nothing new starts",
      { convert: "Task join error: lost" },
      listing,
      "No se pudo convertir a.jpg: Task join error: lost",
      ["convert /f/a.jpg"],
    ],
  ])("stops before any upload at %s", async (_what, faults, folderListing, failure, calls) => {
    const fake = fakePorts(faults);
    expect(await convertStage(fake.ports, "/f", folderListing, photos, fake.watch)).toEqual({
      outcome: "failed",
      failure,
    });
    expect(fake.calls).toEqual(calls);
  });

  it.each<[string, Faults, string, string[]]>([
    [
      "a refused upload: nothing registered, nothing removed",
      { upload: "b.webp" },
      "No se pudo subir b.webp: Bunny upload failed (500 Internal Server Error): x",
      ["put EVT/SALIDA/b.webp"],
    ],
    [
      "a refused registration: the folder stays",
      { register: new Error("x") },
      "No se pudieron registrar las fotos",
      ["register a.webp,b.webp bibs=true"],
    ],
  ])("%s", async (_what, faults, failure, lastCalls) => {
    const run = await wholeBatch(faults);
    expect(run.outcome).toEqual({ outcome: "failed", failure });
    expect(run.calls.slice(-lastCalls.length)).toEqual(lastCalls);
    expect(run.calls.some((c) => c.startsWith("cleanup"))).toBe(false);
  });

  it("only logs a failed clean-up: the batch is registered", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const run = await wholeBatch({ cleanup: "Failed to delete the webp folder: busy" });
    expect(run.outcome).toEqual({ outcome: "done", value: undefined });
    expect(warn.mock.calls).toEqual([
      ["No se pudo eliminar la carpeta de conversiones: Failed to delete the webp folder: busy"],
    ]);
  });

  it("tells nothing once abandoned: a registration failing after the wizard closed is no failure", async () => {
    const fake = fakePorts({ register: new Error("x") });
    const converted = await convertStage(fake.ports, "/f", listing, photos, fake.watch);
    if (converted.outcome !== "done") throw new Error(converted.outcome);
    expect(
      await registerStage(fake.ports, converted.value, ALBUM, false, { ...fake.watch, abandoned: () => true }),
    ).toEqual({ outcome: "abandoned" });
  });
});
