import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startUpdateServer, type RunningUpdateServer } from "./app.ts";

interface Entry {
  url: string;
  signature: string;
}
interface Manifest {
  version: string;
  notes: string;
  pub_date: string;
  platforms: Record<string, Entry>;
}

/** Stands in for the demo's update build: an ELF program's first bytes. */
const BUILD = Buffer.concat([Buffer.from([0x7f, 0x45, 0x4c, 0x46]), Buffer.from(" demo build 0.1.2\n")]);

let folder: string;
let server: RunningUpdateServer;

beforeAll(async () => {
  folder = mkdtempSync(join(tmpdir(), "brisalen-updates-test-"));
  execFileSync("minisign", ["-G", "-W", "-p", join(folder, "demo.pub"), "-s", join(folder, "demo.key")], {
    stdio: "ignore",
  });
  writeFileSync(join(folder, "build"), BUILD);
  server = await startUpdateServer({
    port: 0,
    secretKeyPath: join(folder, "demo.key"),
    version: "0.1.2",
    packagePath: join(folder, "build"),
  });
});
afterAll(async () => {
  await server.close();
  rmSync(folder, { recursive: true, force: true });
});
beforeEach(async () => {
  await fetch(`${server.url}/control?reset=1`, { method: "POST" });
});

async function manifest(): Promise<Manifest> {
  const res = await fetch(`${server.url}/desktop/latest.json`);
  expect(res.status).toBe(200);
  return (await res.json()) as Manifest;
}

/** Checks a package against its manifest signature with the reference minisign program; answers the trusted comment. */
async function verifyWithMinisign(entry: Entry): Promise<string> {
  const res = await fetch(entry.url);
  expect(res.headers.get("content-type")).toBe("application/octet-stream");
  const file = join(folder, "downloaded");
  writeFileSync(file, Buffer.from(await res.arrayBuffer()));
  writeFileSync(`${file}.minisig`, Buffer.from(entry.signature, "base64"));
  const out = execFileSync("minisign", ["-V", "-p", join(folder, "demo.pub"), "-m", file], { encoding: "utf8" });
  return /Trusted comment: (.*)/.exec(out)?.[1] ?? "";
}

describe("the manifest and its package", () => {
  it("announces the version for linux-x86_64 with the build, signed so that minisign verifies it", async () => {
    const body = await manifest();
    expect(body.version).toBe("0.1.2");
    expect(Object.keys(body.platforms)).toEqual(["linux-x86_64"]);
    expect(Number.isNaN(Date.parse(body.pub_date))).toBe(false);
    const entry = body.platforms["linux-x86_64"];
    expect(entry?.url).toBe(`${server.url}/packages/brisalen-desktop_0.1.2_x86_64`);
    const comment = await verifyWithMinisign(entry as Entry);
    expect(comment.split("\t")).toEqual(
      expect.arrayContaining(["file:brisalen-desktop_0.1.2_x86_64", "version:0.1.2"]),
    );
    const bytes = Buffer.from(await (await fetch((entry as Entry).url)).arrayBuffer());
    expect(bytes.equals(BUILD)).toBe(true);
  });
});

describe("the control path", () => {
  it.each([204, 500])("makes the manifest answer %i", async (status) => {
    expect((await fetch(`${server.url}/control?status=${status}`, { method: "POST" })).status).toBe(200);
    const res = await fetch(`${server.url}/desktop/latest.json`);
    expect(res.status).toBe(status);
  });

  it("lists other platform keys and announces other versions, signed as asked", async () => {
    await fetch(`${server.url}/control?platforms=windows-x86_64-msi,windows-x86_64&version=v0.1.3`, { method: "POST" });
    const body = await manifest();
    expect(body.version).toBe("v0.1.3");
    expect(Object.keys(body.platforms)).toEqual(["windows-x86_64-msi", "windows-x86_64"]);
    expect((await verifyWithMinisign(body.platforms["windows-x86_64"] as Entry)).split("\t")).toContain(
      "version:0.1.3",
    );

    await fetch(`${server.url}/control?signedVersion=0.1.4`, { method: "POST" });
    const tampered = await manifest();
    expect(tampered.version).toBe("v0.1.3");
    expect((await verifyWithMinisign(tampered.platforms["windows-x86_64"] as Entry)).split("\t")).toContain(
      "version:0.1.4",
    );
  });

  it("refuses values it cannot use", async () => {
    expect((await fetch(`${server.url}/control?status=abc`)).status).toBe(400);
    expect((await fetch(`${server.url}/control?version=latest`)).status).toBe(400);
  });
});

describe("the command line", () => {
  it("prints exactly one line with the port it took", async () => {
    const script = fileURLToPath(new URL("./server.ts", import.meta.url));
    const args = ["--port", "0", "--secret-key", join(folder, "demo.key"), "--package", join(folder, "build")];
    const child = spawn(process.execPath, ["--import", "tsx", script, ...args], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    try {
      const line = await new Promise<string>((resolve, reject) => {
        let out = "";
        child.stdout.on("data", (chunk: Buffer) => {
          out += chunk.toString();
          if (out.includes("\n")) resolve(out);
        });
        child.once("exit", (code) => reject(new Error(`exited with ${code}`)));
      });
      expect(line).toMatch(/^listening on \d+\n$/);
      const port = Number(/\d+/.exec(line)?.[0]);
      expect((await fetch(`http://127.0.0.1:${port}/desktop/latest.json`)).status).toBe(200);
    } finally {
      child.kill("SIGTERM");
    }
  });
});
