import path from "node:path";
import zlib from "node:zlib";
import type { Page } from "@playwright/test";
import { EXEMPT } from "./accounts";
import { backendUrl, storeSession, tokensFor } from "./fixtures";
import { handleHostCalls, type HostReply } from "./fakeHost";

export interface TestAlbum {
  id: string;
  title: string;
  folder: string;
  photoCount?: number;
}

export interface TestEvent {
  id: string;
  bunnyFolder: string;
  album: TestAlbum;
  token: string;
}

let serial = 0;

async function call(token: string, method: string, apiPath: string, body?: unknown): Promise<unknown> {
  const response = await fetch(`${backendUrl()}/api${apiPath}`, {
    method,
    headers: {
      Authorization: `Bearer ${token}`,
      ...(body === undefined ? {} : { "Content-Type": "application/json" }),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`${method} ${apiPath} answered ${response.status}: ${await response.text()}`);
  return response.status === 204 ? null : response.json();
}

/**
 * An event of its own for one test, of the photographer to whom no quota applies, so that
 * registrations and bib configurations of parallel tests never meet.
 */
export async function freshEvent(): Promise<TestEvent> {
  const { auth: token } = await tokensFor(EXEMPT.email, EXEMPT.password);
  serial += 1;
  const title = `Prueba subida ${process.pid} ${serial} ${Date.now()}`;
  const bunnyFolder = title.toUpperCase().replace(/\s+/g, "-");
  const created = (await call(token, "POST", "/events", {
    title,
    location: "Caracas",
    dateStart: "2025-03-01",
    dateEnd: "2025-03-01",
    bunnyFolder,
    priceMode: "public",
  })) as { event: { id: string } };
  const id = created.event.id;
  const detail = (await call(token, "GET", `/events/admin/${id}`)) as { bunnyFolder: string };
  const albums = (await call(token, "GET", `/albums/event/${id}`)) as TestAlbum[];
  return { id, bunnyFolder: detail.bunnyFolder, album: albums[0], token };
}

/** Registers `count` photos named 0001.jpg … in the event's album, as an earlier upload would have. */
export async function registerPhotos(event: TestEvent, count: number, detectDorsals = false): Promise<void> {
  const photos = Array.from({ length: count }, (_, i) => {
    const name = `${String(i + 1).padStart(4, "0")}.jpg`;
    return { filename: name.replace(".jpg", ".webp"), originalFilename: name };
  });
  await call(event.token, "POST", "/photos/bulk", {
    eventId: event.id,
    albumTitle: event.album.title,
    albumFolder: event.album.folder,
    photos,
    detectDorsals,
  });
}

export async function storedConfig(event: TestEvent): Promise<unknown> {
  return ((await call(event.token, "GET", `/events/${event.id}/dorsal-config`)) as { config: unknown }).config;
}

export async function saveConfig(event: TestEvent, config: unknown): Promise<void> {
  await call(event.token, "POST", `/events/${event.id}/dorsal-config`, config);
}

/** Opens the suites' test page with the album row of `event`, signed in as its photographer. */
export async function openAlbumRow(
  page: Page,
  event: TestEvent,
  props: Partial<{ eventId: string; eventFolder: string; album: TestAlbum }> = {},
) {
  await storeSession(page, { auth: event.token });
  const query = new URLSearchParams({
    eventId: props.eventId ?? event.id,
    eventFolder: props.eventFolder ?? event.bunnyFolder,
    album: JSON.stringify(props.album ?? event.album),
  });
  await page.goto(`/harness/upload.html?${query.toString()}`);
  await page.getByTestId("uploaded").waitFor();
}

/** Opens the event's own page in the app, signed in as its photographer, and the upload wizard of its album. */
export async function openWizardOnEventPage(page: Page, event: TestEvent) {
  await storeSession(page, { auth: event.token });
  await page.goto(`/admin/events/${event.id}`);
  await page.locator(`[data-album-row="${event.album.folder}"]`).getByRole("button", { name: "Subir fotos" }).click();
}

export interface FileEntry {
  name: string;
  path: string;
  size: number;
  is_directory: boolean;
}

export const FOLDER = "/fotos/carrera";

export function entries(...names: string[]): FileEntry[] {
  return names.map((name) => ({
    name,
    path: `${FOLDER}/${name}`,
    size: name.includes(".") ? 1000 : 0,
    is_directory: !name.includes("."),
  }));
}

const stem = (name: string) => name.replace(/\.[^.]*$/, "");

type Answer = HostReply | Promise<HostReply>;

export const MARKER = ".brisalen-conversions";

/**
 * The photo folder's "webp" sub-folder as the host finds it: its files (relative names such as
 * "a.webp" and ".thumbs/a.webp") and, when this program made it, the lines of its marker.
 */
export interface ConversionFolder {
  files: string[];
  marker: string[] | null;
}

/**
 * The local disk and the host's commands as the wizard sees them: a folder to pick, its
 * listing, and conversions, thumbnails, uploads and reads answered by rules a test can change.
 * Conversions may be held back and let go in any order. The "webp" sub-folder follows the
 * host's rules: conversions make it with its marker first and list what they write there;
 * the listing shows it; the marker can be read; the clean-up takes only what the marker lists.
 */
export class FakeDisk {
  picked: Answer = { json: FOLDER };
  listing: Answer = { json: entries("a.jpg", "b.png", "c.webp") };
  conversion: (name: string) => Answer = (name) => ({
    json: {
      success: true,
      output_path: `${FOLDER}/webp/${stem(name)}.webp`,
      thumb_path: `${FOLDER}/webp/.thumbs/${stem(name)}.webp`,
      error: null,
    },
  });
  thumbnail: (name: string) => Answer = (name) => ({ json: `${FOLDER}/webp/.thumbs/${stem(name)}.webp` });
  upload: (args: { folder: string; filename: string }) => Answer = (args) => ({
    json: `https://zone.cdn/${args.folder}/${args.filename}`,
  });
  /** A failure answered here leaves the disk as it was. */
  cleanup: Answer = { json: null };
  read: (filePath: string) => Answer = () => ({ status: 400, json: "Failed to read file: not here" });
  rotation: Answer = { json: ["x.webp", ".thumbs/x.webp"] };
  conversionFolder: ConversionFolder | null = null;
  private held = new Map<string, () => void>();
  holdConversions = false;

  async install(page: Page): Promise<void> {
    await handleHostCalls(page, (name, args) => this.answer(name, args as Record<string, string>));
  }

  /** Lets a held conversion answer. */
  release(name: string): void {
    const go = this.held.get(name);
    if (!go) throw new Error(`${name} is not converting`);
    this.held.delete(name);
    go();
  }

  converting(): string[] {
    return [...this.held.keys()];
  }

  /** The marker first, then each name listed before its file is written. */
  private write(...names: string[]): void {
    const folder = (this.conversionFolder ??= { files: [], marker: [] });
    folder.marker ??= [];
    for (const name of names) {
      folder.marker.push(name);
      if (!folder.files.includes(name)) folder.files.push(name);
    }
  }

  private cleanConversionFolder(): void {
    const folder = this.conversionFolder;
    if (!folder?.marker) return;
    const listed = folder.marker.filter(
      (line) => !line.startsWith("/") && !line.includes("..") && /^(\.thumbs\/)?[^/]+$/.test(line),
    );
    const files = folder.files.filter((file) => !listed.includes(file));
    this.conversionFolder = files.length === 0 ? null : { files, marker: null };
  }

  private async listed(folder: string): Promise<HostReply> {
    // The conversion folder and its thumbnails list what the conversions wrote there.
    for (const [inside, prefix] of [
      [`${FOLDER}/webp`, ""],
      [`${FOLDER}/webp/.thumbs`, ".thumbs/"],
    ] as const) {
      if (folder !== inside) continue;
      if (!this.conversionFolder) return { status: 400, json: `Not a directory: ${folder}` };
      const names = this.conversionFolder.files
        .filter((f) => f.startsWith(prefix) && !f.slice(prefix.length).includes("/"))
        .map((f) => f.slice(prefix.length));
      return { json: names.map((name) => ({ name, path: `${folder}/${name}`, size: 1000, is_directory: false })) };
    }
    const reply = await this.listing;
    if ((reply.status ?? 200) !== 200 || !this.conversionFolder || !Array.isArray(reply.json)) return reply;
    const listing = reply.json as FileEntry[];
    if (listing.some((entry) => entry.name === "webp")) return reply;
    return { json: [...listing, { name: "webp", path: `${FOLDER}/webp`, size: 0, is_directory: true }] };
  }

  private async answer(name: string, args: Record<string, string>): Promise<HostReply | undefined> {
    const file = (p: string) => path.posix.basename(p);
    switch (name) {
      case "plugin:dialog|open":
        return this.picked;
      case "list_local_photos":
        return this.listed(args.folder);
      case "convert_to_webp":
        this.write(`${stem(file(args.inputPath))}.webp`, `.thumbs/${stem(file(args.inputPath))}.webp`);
        if (this.holdConversions) await new Promise<void>((go) => this.held.set(file(args.inputPath), go));
        return this.conversion(file(args.inputPath));
      case "generate_thumbnail":
        this.write(`.thumbs/${stem(file(args.inputPath))}.webp`);
        return this.thumbnail(file(args.inputPath));
      case "upload_to_bunny":
        return this.upload(args as unknown as { folder: string; filename: string });
      case "cleanup_conversions": {
        const reply = await this.cleanup;
        if ((reply.status ?? 200) === 200) this.cleanConversionFolder();
        return reply;
      }
      case "read_local_file":
        if (args.path === `${FOLDER}/webp/${MARKER}`) {
          const marker = this.conversionFolder?.marker;
          if (!marker) return { status: 400, json: "Failed to read file: No such file or directory (os error 2)" };
          return { json: [...Buffer.from(marker.map((line) => `${line}\n`).join(""), "utf8")] };
        }
        return this.read(args.path);
      case "rotate_photo_bunny":
        return this.rotation;
      default:
        return undefined;
    }
  }
}

/** A grey-level PNG whose pixels `gray(x, y)` gives, as the list of byte values the host may answer. */
export function pngBytes(width: number, height: number, gray: (x: number, y: number) => number): number[] {
  const chunk = (type: string, data: Buffer) => {
    const head = Buffer.alloc(4);
    head.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(body));
    return Buffer.concat([head, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 0, 0, 0, 0], 8); // 8-bit grey, no interlace
  const rows = Buffer.alloc((width + 1) * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) rows[y * (width + 1) + 1 + x] = gray(x, y);
  }
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(rows)),
    chunk("IEND", Buffer.alloc(0)),
  ]);
  return [...png];
}
