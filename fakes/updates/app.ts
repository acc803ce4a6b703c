import { readFileSync } from "node:fs";
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { signWithMinisign } from "./signing.ts";

export interface UpdateServerOptions {
  port: number;
  /** minisign secret key (unencrypted, `minisign -G -W`) that signs every package. */
  secretKeyPath: string;
  /** The version the manifest announces. */
  version: string;
  /** The build it publishes: the demo's update program (`build/demo/brisalen-desktop-update`), read at each signing. */
  packagePath: string;
}

/** What the manifest currently says; changed through the control path. */
export interface ManifestSettings {
  /** Status of the manifest's answer: 200 serves it; anything else answers that status with no manifest. */
  status: number;
  version: string;
  /** Version written into the signature's trusted comment ("version:..."); normally the announced one. */
  signedVersion: string;
  /** Platform keys of the manifest, each pointing at the one package. */
  platforms: string[];
}

export interface RunningUpdateServer {
  port: number;
  url: string;
  settings(): ManifestSettings;
  close(): Promise<void>;
}

export const DEFAULT_PLATFORMS = ["linux-x86_64"];

interface Published {
  fileName: string;
  bytes: Buffer;
  signature: string;
  pubDate: string;
}

function publish(options: UpdateServerOptions, settings: ManifestSettings): Published {
  const fileName = `brisalen-desktop_${settings.version}_x86_64`;
  const bytes = readFileSync(options.packagePath);
  const timestamp = Math.floor(Date.now() / 1000);
  const trustedComment = `timestamp:${timestamp}\tfile:${fileName}\tversion:${settings.signedVersion}`;
  return {
    fileName,
    bytes,
    signature: signWithMinisign(options.secretKeyPath, fileName, bytes, trustedComment),
    pubDate: new Date(timestamp * 1000).toISOString(),
  };
}

function sendJson(res: ServerResponse, status: number, value: unknown): void {
  const body = Buffer.from(JSON.stringify(value));
  res.writeHead(status, { "Content-Type": "application/json", "Content-Length": String(body.length) });
  res.end(body);
}

function sendText(res: ServerResponse, status: number, text: string): void {
  const body = Buffer.from(text);
  res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "Content-Length": String(body.length) });
  res.end(body);
}

/** Applies the query of a control call; answers an error text for a value it cannot use. */
function applyControl(
  query: URLSearchParams,
  current: ManifestSettings,
  defaults: ManifestSettings,
): ManifestSettings | string {
  if (query.has("reset")) return { ...defaults };
  const next = { ...current };
  const status = query.get("status");
  if (status !== null) {
    const value = Number(status);
    if (!Number.isInteger(value) || value < 200 || value > 599) return "status must be a whole number from 200 to 599";
    next.status = value;
  }
  const version = query.get("version");
  if (version !== null) {
    if (!/^v*\d+\.\d+\.\d+([-+].*)?$/.test(version)) return "version must be a semantic version";
    // A new announced version is signed as such unless the same call names another.
    next.version = version;
    next.signedVersion = version.replace(/^v+/, "");
  }
  const signedVersion = query.get("signedVersion");
  if (signedVersion !== null) next.signedVersion = signedVersion;
  const platforms = query.get("platforms");
  if (platforms !== null)
    next.platforms = platforms
      .split(",")
      .map((key) => key.trim())
      .filter((key) => key !== "");
  return next;
}

export async function startUpdateServer(options: UpdateServerOptions): Promise<RunningUpdateServer> {
  const defaults: ManifestSettings = {
    status: 200,
    version: options.version,
    signedVersion: options.version.replace(/^v+/, ""),
    platforms: [...DEFAULT_PLATFORMS],
  };
  let settings = { ...defaults };
  let published = publish(options, settings);
  let base = "";

  const handle = (req: IncomingMessage, res: ServerResponse): void => {
    const url = new URL(req.url ?? "/", "http://127.0.0.1");
    if (url.pathname === "/control") {
      if (req.method !== "GET" && req.method !== "POST") return sendText(res, 405, "GET or POST");
      const next = applyControl(url.searchParams, settings, defaults);
      if (typeof next === "string") return sendText(res, 400, next);
      const resign = next.version !== settings.version || next.signedVersion !== settings.signedVersion;
      settings = next;
      if (resign) published = publish(options, settings);
      return sendJson(res, 200, settings);
    }
    if (req.method !== "GET") return sendText(res, 405, "GET only");
    if (url.pathname === "/desktop/latest.json") {
      if (settings.status === 204) {
        res.writeHead(204);
        return void res.end();
      }
      if (settings.status !== 200) return sendText(res, settings.status, `manifest answer set to ${settings.status}`);
      const entry = { url: `${base}/packages/${published.fileName}`, signature: published.signature };
      return sendJson(res, 200, {
        version: settings.version,
        notes: `Brisalen Desktop ${settings.version}`,
        pub_date: published.pubDate,
        platforms: Object.fromEntries(settings.platforms.map((key) => [key, entry])),
      });
    }
    if (url.pathname === `/packages/${published.fileName}`) {
      res.writeHead(200, {
        "Content-Type": "application/octet-stream",
        "Content-Length": String(published.bytes.length),
      });
      return void res.end(published.bytes);
    }
    sendText(res, 404, "not found");
  };

  const server = createServer((req, res) => {
    try {
      handle(req, res);
    } catch (error) {
      sendText(res, 500, error instanceof Error ? error.message : String(error));
    }
  });
  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port, "127.0.0.1", () => resolve());
  });
  const port = (server.address() as AddressInfo).port;
  base = `http://127.0.0.1:${port}`;
  return {
    port,
    url: base,
    settings: () => ({ ...settings }),
    close: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
