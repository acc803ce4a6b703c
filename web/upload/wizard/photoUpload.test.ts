import { afterEach, describe, expect, it, vi } from "vitest";
import type { StoredFileUpload } from "../../host";
import { transfer, type BatchPorts, type PhotoWork } from "./batchRunner";
import { NOTHING_STORED } from "./photoUpload";

const batch = [
  { name: "a.jpg", path: "/f/a.jpg" },
  { name: "b.webp", path: "/f/b.webp" },
  { name: "c.png", path: "/f/c.png" },
];
const rutas = [
  { webp: "/f/webp/a.webp", thumb: "/f/webp/.thumbs/a.webp" },
  { webp: "/f/b.webp", thumb: "/f/webp/.thumbs/b.webp" },
  { webp: "/f/webp/c.webp", thumb: "" },
];
const target = {
  access: { bunnyZone: "z", bunnyPassword: "p", bunnyEndpoint: "https://s" },
  albumFolder: "E/A",
  thumbnailFolder: "E/A/.thumbs",
};

function run(refuse: (request: StoredFileUpload) => string | null, abandonAfter = Infinity) {
  const puts: string[] = [];
  const done: number[] = [];
  const work: PhotoWork[] = batch.map((photo, i) => ({
    photo,
    status: "converted",
    converted: rutas[i],
    stored: { ...NOTHING_STORED },
    uploaded: false,
  }));
  const ports = {
    host: {
      uploadToBunny: async (request: StoredFileUpload) => {
        puts.push(`${request.folder}/${request.filename}`);
        const refusal = refuse(request);
        if (refusal !== null) throw refusal;
        return "https://cdn/x";
      },
    },
    concurrency: 1,
    now: () => 0,
  } as unknown as BatchPorts;
  const result = transfer(
    ports,
    { folder: "/f", target, work, skipped: [], converting: false, registered: false, uploadTimes: [] },
    {
      changed: () => work.forEach((w, i) => w.uploaded && !done.includes(i) && done.push(i)),
      stopped: () => puts.length >= abandonAfter,
    },
  );
  return { puts, done, result };
}

afterEach(() => vi.restoreAllMocks());

describe("the upload stage", () => {
  it.each<[string, string, string, string[]]>([
    ["a source", "a.jpg", "E/A/a.jpg", ["E/A/a.jpg"]],
    ["a WebP copy", "b.webp", "E/A/b.webp", ["E/A/a.jpg", "E/A/a.webp", "E/A/.thumbs/a.webp", "E/A/b.webp"]],
  ])("stops at the photo whose %s is refused", async (_what, name, refused, puts) => {
    const upload = run((r) =>
      `${r.folder}/${r.filename}` === refused ? "Bunny upload failed (401 Unauthorized): no" : null,
    );
    expect(await upload.result).toEqual({
      outcome: "failed",
      stage: "upload",
      failure: `No se pudo subir ${name}: Bunny upload failed (401 Unauthorized): no`,
    });
    expect(upload.puts).toEqual(puts);
  });

  it("only logs a refused thumbnail; the photo counts as done", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const upload = run((r) =>
      r.folder === "E/A/.thumbs" && r.filename === "a.webp" ? "Failed to upload to Bunny: error sending request" : null,
    );
    expect(await upload.result).toEqual({ outcome: "done" });
    expect(upload.done).toEqual([0, 1, 2]);
    expect(warn.mock.calls).toEqual([
      ["No se pudo subir la miniatura de a.jpg: Failed to upload to Bunny: error sending request"],
    ]);
  });

  it("sends nothing more once the batch is abandoned", async () => {
    const upload = run(() => null, 2);
    expect(await upload.result).toEqual({ outcome: "stopped" });
    expect(upload.puts).toEqual(["E/A/a.jpg", "E/A/a.webp"]);
    expect(upload.done).toEqual([]);
  });
});
