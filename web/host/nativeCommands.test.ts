import { describe, expect, it, vi } from "vitest";
import {
  cleanupConversions,
  convertToWebp,
  generateThumbnail,
  listLocalPhotos,
  readLocalFile,
  rotatePhotoBunny,
  uploadToBunny,
} from "./nativeCommands";
import { json, stubFetch } from "../testing/fetchStub";

// A storage record as the back end hands it, with a field the host must never receive.
const zone = { bunnyZone: "z", bunnyPassword: "pw", bunnyEndpoint: "https://storage.test", whatsappNumber: "+34" };
const entry = { name: "a.jpg", path: "/f/a.jpg", size: 3, is_directory: false };
const converted = { success: true, output_path: "/f/webp/a.webp", thumb_path: "/f/webp/.thumbs/a.webp", error: null };

describe("native commands", () => {
  it.each<[string, () => Promise<unknown>, Record<string, unknown>, unknown, unknown]>([
    ["list_local_photos", () => listLocalPhotos("/f"), { folder: "/f" }, [entry], [entry]],
    ["cleanup_conversions", () => cleanupConversions("/f"), { folder: "/f" }, null, undefined],
    [
      "convert_to_webp",
      () => convertToWebp("/f/a.jpg", "/f"),
      { inputPath: "/f/a.jpg", outputDir: "/f" },
      converted,
      converted,
    ],
    [
      "generate_thumbnail",
      () => generateThumbnail("/f/a.webp", "/f"),
      { inputPath: "/f/a.webp", outputDir: "/f" },
      "/f/webp/.thumbs/a.webp",
      "/f/webp/.thumbs/a.webp",
    ],
    [
      "upload_to_bunny",
      () => uploadToBunny({ ...zone, filePath: "/f/a.jpg", folder: "ev/al", filename: "a.jpg" }),
      {
        filePath: "/f/a.jpg",
        bunnyZone: "z",
        bunnyPassword: "pw",
        bunnyEndpoint: "https://storage.test",
        folder: "ev/al",
        filename: "a.jpg",
      },
      "https://z.b-cdn.net/ev/al/a.jpg",
      "https://z.b-cdn.net/ev/al/a.jpg",
    ],
    [
      "rotate_photo_bunny",
      () => rotatePhotoBunny({ ...zone, folder: "ev/al", filename: "a.webp", originalFilename: null, degrees: -90 }),
      {
        bunnyZone: "z",
        bunnyPassword: "pw",
        bunnyEndpoint: "https://storage.test",
        folder: "ev/al",
        filename: "a.webp",
        originalFilename: null,
        degrees: -90,
      },
      ["a.webp", ".thumbs/a.webp"],
      ["a.webp", ".thumbs/a.webp"],
    ],
  ])("%s sends exactly its own keys and resolves with the answer", async (name, call, args, answer, result) => {
    const seen = stubFetch(() => json(200, answer));
    await expect(call()).resolves.toEqual(result);
    expect(seen[0].url).toBe(`ipc://localhost/${name}`);
    expect(JSON.parse(String(seen[0].body))).toStrictEqual(args);
  });

  it.each([
    [
      "a byte buffer",
      () =>
        new Response(new Uint8Array([0xff, 0xd8, 0x00]), { headers: { "Content-Type": "application/octet-stream" } }),
    ],
    ["a list of byte values", () => json(200, [0xff, 0xd8, 0x00])],
  ])("read_local_file gives the same bytes from %s", async (_form, answer) => {
    const seen = stubFetch(answer);
    const bytes = await readLocalFile("/f/a #1.jpg");
    expect(bytes).toBeInstanceOf(Uint8Array);
    expect([...bytes]).toEqual([0xff, 0xd8, 0x00]);
    expect(JSON.parse(String(seen[0].body))).toEqual({ path: "/f/a #1.jpg" });
  });
});

describe("answers of another form", () => {
  it.each<[string, () => Promise<unknown>, unknown]>([
    ["list_local_photos", () => listLocalPhotos("/f"), { entries: [entry] }],
    ["list_local_photos", () => listLocalPhotos("/f"), [{ ...entry, is_directory: "false" }]],
    ["list_local_photos", () => listLocalPhotos("/f"), [{ name: "a.jpg", size: 3, is_directory: false }]],
    ["read_local_file", () => readLocalFile("/f/a.jpg"), [0xff, "d8"]],
    ["read_local_file", () => readLocalFile("/f/a.jpg"), [256]],
    ["cleanup_conversions", () => cleanupConversions("/f"), "removed"],
    ["convert_to_webp", () => convertToWebp("/f/a.jpg", "/f"), { ...converted, success: "true" }],
    ["convert_to_webp", () => convertToWebp("/f/a.jpg", "/f"), { ...converted, output_path: null }],
    ["generate_thumbnail", () => generateThumbnail("/f/a.webp", "/f"), null],
    [
      "upload_to_bunny",
      () => uploadToBunny({ ...zone, filePath: "/f/a.jpg", folder: "ev", filename: "a.jpg" }),
      { url: "x" },
    ],
    [
      "rotate_photo_bunny",
      () => rotatePhotoBunny({ ...zone, folder: "ev", filename: "a.webp", originalFilename: null, degrees: 90 }),
      "a.webp",
    ],
  ])(
    "%s answering %j rejects with the text of an unexpected answer, logged with the command",
    async (name, call, answer) => {
      const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
      stubFetch(() => json(200, answer));
      await expect(call()).rejects.toBe("Respuesta inesperada del servidor");
      expect(String(warn.mock.calls[0][0])).toMatch(new RegExp(`^Respuesta inesperada del servidor en ${name}: \\$`));
    },
  );
});
