import { mkdir, mkdtemp, readFile, rename, rm, stat, writeFile } from "node:fs/promises";
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

export interface StorageServerOptions {
  port: number;
  /** Folder that holds the objects as files, `<root>/<zone>/<folder>/<name>`; a fresh temporary one when absent. */
  root?: string;
  /** Zone name → its password (the `AccessKey` header). Unknown zones are refused like a wrong key. */
  zones: Record<string, string>;
}

export interface RunningStorageServer {
  port: number;
  url: string;
  root: string;
  close(): Promise<void>;
}

const CONTENT_TYPES: Record<string, string> = {
  ".webp": "image/webp",
  ".jpg": "image/jpeg",
  ".jpeg": "image/jpeg",
  ".png": "image/png",
  ".gif": "image/gif",
};

function contentType(name: string): string {
  const dot = name.lastIndexOf(".");
  return (dot > 0 && CONTENT_TYPES[name.slice(dot).toLowerCase()]) || "application/octet-stream";
}

/** The storage API's own answers: `{ HttpCode, Message }`. */
function sendStatus(res: ServerResponse, status: number, message: string, headers: Record<string, string> = {}): void {
  const body = Buffer.from(JSON.stringify({ HttpCode: status, Message: message }));
  res.writeHead(status, { ...headers, "Content-Type": "application/json", "Content-Length": String(body.length) });
  res.end(body);
}

/**
 * The decoded segments of a request path, or null when one cannot name a file inside the root:
 * bad percent-encoding, ".", "..", an encoded "/" or a NUL. Empty segments (two slashes) are dropped.
 */
function segmentsOf(rawPath: string): string[] | null {
  const segments: string[] = [];
  for (const raw of rawPath.split("/")) {
    if (raw === "") continue;
    let segment: string;
    try {
      segment = decodeURIComponent(raw);
    } catch {
      return null;
    }
    if (segment === "." || segment === ".." || segment.includes("/") || segment.includes("\0")) return null;
    segments.push(segment);
  }
  return segments;
}

async function readBody(req: IncomingMessage): Promise<Buffer> {
  const chunks: Buffer[] = [];
  for await (const chunk of req) chunks.push(chunk as Buffer);
  return Buffer.concat(chunks);
}

async function isFile(path: string): Promise<boolean> {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

export async function startStorageServer(options: StorageServerOptions): Promise<RunningStorageServer> {
  const ownRoot = options.root === undefined;
  const root = options.root ?? (await mkdtemp(join(tmpdir(), "brisalen-storage-")));
  await mkdir(root, { recursive: true });
  let writes = 0;
  // The test controls: every PUT with its answer, and objects whose next PUT is refused once.
  const puts: Array<{ path: string; status: number; bytes: number; started: number; ended: number }> = [];
  const refuseOnce = new Map<string, number>();

  function serveControl(req: IncomingMessage, res: ServerResponse, action: string | undefined): void {
    const query = new URL(req.url ?? "/", "http://fake").searchParams;
    if (action === "puts" && req.method === "GET") {
      res.writeHead(200, { "Content-Type": "application/json" });
      res.end(JSON.stringify(puts));
      return;
    }
    if (action === "refuse-put" && req.method === "POST" && query.get("path")) {
      refuseOnce.set(query.get("path")!, Number(query.get("status") ?? 500));
      return sendStatus(res, 200, "Armed.");
    }
    sendStatus(res, 404, "Unknown control");
  }

  async function servePublic(req: IncomingMessage, res: ServerResponse, segments: string[]): Promise<void> {
    const cors = { "Access-Control-Allow-Origin": "*" };
    if (req.method === "OPTIONS") {
      res.writeHead(204, { ...cors, "Access-Control-Allow-Methods": "GET, HEAD" });
      res.end();
      return;
    }
    if (req.method !== "GET" && req.method !== "HEAD") return sendStatus(res, 405, "Method Not Allowed", cors);
    const file = join(root, ...segments);
    if (segments.length < 2 || !(await isFile(file))) return sendStatus(res, 404, "Object Not Found", cors);
    const bytes = await readFile(file);
    res.writeHead(200, {
      ...cors,
      "Content-Type": contentType(segments[segments.length - 1] ?? ""),
      "Content-Length": String(bytes.length),
      "Cache-Control": "no-store",
    });
    res.end(req.method === "HEAD" ? undefined : bytes);
  }

  async function serveStorage(req: IncomingMessage, res: ServerResponse, segments: string[], folder: boolean) {
    const zone = segments[0];
    const password = zone === undefined ? undefined : options.zones[zone];
    if (password === undefined || req.headers["accesskey"] !== password) return sendStatus(res, 401, "Unauthorized");
    if (segments.length < 2) return sendStatus(res, 400, "A file or folder inside the zone is required");
    const target = join(root, ...segments);

    switch (req.method) {
      case "PUT": {
        if (folder) return sendStatus(res, 400, "A file name is required");
        const started = Date.now();
        const body = await readBody(req);
        const path = segments.join("/");
        const logged = (status: number) => puts.push({ path, status, bytes: body.length, started, ended: Date.now() });
        const refusal = refuseOnce.get(path);
        if (refusal !== undefined) {
          refuseOnce.delete(path);
          logged(refusal);
          return sendStatus(res, refusal, "Refused for the test.");
        }
        logged(201);
        await mkdir(dirname(target), { recursive: true });
        // Written beside the target and renamed: a reader never sees half an object.
        const partial = `${target}.partial-${process.pid}-${writes++}`;
        await writeFile(partial, body);
        await rename(partial, target);
        return sendStatus(res, 201, "File uploaded.");
      }
      case "GET": {
        if (folder || !(await isFile(target))) return sendStatus(res, 404, "Object Not Found");
        const bytes = await readFile(target);
        res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": String(bytes.length) });
        res.end(bytes);
        return;
      }
      case "DELETE": {
        // A path ending in "/" removes the folder with everything in it.
        const exists = folder
          ? await stat(target).then(
              (s) => s.isDirectory(),
              () => false,
            )
          : await isFile(target);
        if (!exists) return sendStatus(res, 404, "Object Not Found");
        await rm(target, { recursive: folder, force: false });
        return sendStatus(res, 200, "File deleted successfully.");
      }
      default:
        return sendStatus(res, 405, "Method Not Allowed");
    }
  }

  const server = createServer((req, res) => {
    const rawPath = (req.url ?? "/").split("?")[0] ?? "/";
    const segments = segmentsOf(rawPath);
    const work =
      segments === null
        ? Promise.resolve(sendStatus(res, 400, "Invalid path"))
        : segments[0] === "public"
          ? servePublic(req, res, segments.slice(1))
          : segments[0] === "__control"
            ? Promise.resolve(serveControl(req, res, segments[1]))
            : serveStorage(req, res, segments, rawPath.endsWith("/"));
    work.catch((error: unknown) => {
      if (!res.headersSent) sendStatus(res, 500, error instanceof Error ? error.message : String(error));
      else res.destroy();
    });
  });

  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port, "127.0.0.1", () => resolve());
  });
  const port = (server.address() as AddressInfo).port;
  return {
    port,
    url: `http://127.0.0.1:${port}`,
    root,
    close: async () => {
      server.closeAllConnections();
      await new Promise<void>((resolve) => server.close(() => resolve()));
      if (ownRoot) await rm(root, { recursive: true, force: true });
    },
  };
}
