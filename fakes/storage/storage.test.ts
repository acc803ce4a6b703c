import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startStorageServer, type RunningStorageServer } from "./app.ts";

const KEY = "test-zone-key";
let root: string;
let server: RunningStorageServer;

beforeAll(async () => {
  root = mkdtempSync(join(tmpdir(), "brisalen-storage-test-"));
  server = await startStorageServer({ port: 0, root, zones: { "demo-zone": KEY } });
});
afterAll(async () => {
  await server.close();
  rmSync(root, { recursive: true, force: true });
});

interface Answer {
  status: number;
  headers: Record<string, string | string[] | undefined>;
  body: Buffer;
}

/** A request with the path sent exactly as written (fetch would tidy "..", "%2e" and the like). */
function send(method: string, path: string, headers: Record<string, string> = {}, body?: Buffer): Promise<Answer> {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port: server.port, method, path, headers }, (res) => {
      const chunks: Buffer[] = [];
      res.on("data", (chunk: Buffer) => chunks.push(chunk));
      res.on("end", () => resolve({ status: res.statusCode ?? 0, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end(body);
  });
}

const withKey = (key = KEY) => ({ AccessKey: key });

describe("the storage API", () => {
  it("stores with PUT (201), serves with GET and removes with DELETE, under the decoded name", async () => {
    const bytes = Buffer.from([0, 1, 2, 255]);
    const put = await send("PUT", "/demo-zone/EVT/ALB/IMG%2001.webp", withKey(), bytes);
    expect(put.status).toBe(201);
    expect(JSON.parse(put.body.toString())).toEqual({ HttpCode: 201, Message: "File uploaded." });
    expect(readFileSync(join(root, "demo-zone", "EVT", "ALB", "IMG 01.webp"))).toEqual(bytes);

    const got = await send("GET", "/demo-zone/EVT/ALB/IMG%2001.webp", withKey());
    expect(got.status).toBe(200);
    expect(got.body).toEqual(bytes);

    expect((await send("DELETE", "/demo-zone/EVT/ALB/IMG%2001.webp", withKey())).status).toBe(200);
    const gone = await send("GET", "/demo-zone/EVT/ALB/IMG%2001.webp", withKey());
    expect(gone.status).toBe(404);
    expect(JSON.parse(gone.body.toString())).toEqual({ HttpCode: 404, Message: "Object Not Found" });
  });

  it('keeps names with "#", "?" and "\\" apart when they arrive encoded', async () => {
    for (const name of ["a", "a%231.jpg", "a%3F1.jpg", "a%5C1.jpg"]) {
      expect((await send("PUT", `/demo-zone/F/${name}`, withKey(), Buffer.from(name))).status).toBe(201);
    }
    for (const name of ["a", "a%231.jpg", "a%3F1.jpg", "a%5C1.jpg"]) {
      expect((await send("GET", `/demo-zone/F/${name}`, withKey())).body.toString()).toBe(name);
    }
  });

  it("stores an empty body as an empty object", async () => {
    expect((await send("PUT", "/demo-zone/F/empty.webp", withKey(), Buffer.alloc(0))).status).toBe(201);
    const got = await send("GET", "/demo-zone/F/empty.webp", withKey());
    expect(got.status).toBe(200);
    expect(got.body.length).toBe(0);
  });

  it("refuses a wrong, missing or foreign key with 401 and a JSON body, storing nothing", async () => {
    for (const headers of [withKey("wrong"), {}]) {
      const refused = await send("PUT", "/demo-zone/F/x.webp", headers, Buffer.from("x"));
      expect(refused.status).toBe(401);
      expect(refused.headers["content-type"]).toBe("application/json");
      expect(JSON.parse(refused.body.toString())).toEqual({ HttpCode: 401, Message: "Unauthorized" });
    }
    expect((await send("GET", "/other-zone/F/x.webp", withKey())).status).toBe(401);
    expect(existsSync(join(root, "demo-zone", "F", "x.webp"))).toBe(false);
  });

  it('removes a whole folder with DELETE of a path ending in "/"', async () => {
    await send("PUT", "/demo-zone/OLD/ALB/a.webp", withKey(), Buffer.from("a"));
    await send("PUT", "/demo-zone/OLD/ALB/.thumbs/a.webp", withKey(), Buffer.from("a"));
    expect((await send("DELETE", "/demo-zone/OLD/", withKey())).status).toBe(200);
    expect(existsSync(join(root, "demo-zone", "OLD"))).toBe(false);
    expect((await send("DELETE", "/demo-zone/OLD/", withKey())).status).toBe(404);
  });

  it("refuses paths that would leave the zone", async () => {
    for (const path of ["/demo-zone/../x", "/demo-zone/%2e%2e/x", "/demo-zone/a%2Fb", "/demo-zone/%zz"]) {
      expect((await send("PUT", path, withKey(), Buffer.from("x"))).status).toBe(400);
    }
    expect(existsSync(join(root, "x"))).toBe(false);
  });
});

describe("the test controls", () => {
  it("refuse the next PUT of one object once, storing nothing, and log every PUT with its answer", async () => {
    const key = { AccessKey: KEY };
    expect((await send("POST", "/__control/refuse-put?path=demo-zone/EVT/ALB/a%23b.webp&status=503")).status).toBe(200);
    expect((await send("PUT", "/demo-zone/EVT/ALB/a%23b.webp", key, Buffer.from("one"))).status).toBe(503);
    expect(existsSync(join(root, "demo-zone", "EVT", "ALB", "a#b.webp"))).toBe(false);
    expect((await send("PUT", "/demo-zone/EVT/ALB/a%23b.webp", key, Buffer.from("two"))).status).toBe(201);
    expect(readFileSync(join(root, "demo-zone", "EVT", "ALB", "a#b.webp"), "utf8")).toBe("two");
    const log = JSON.parse((await send("GET", "/__control/puts")).body.toString()) as Array<{
      path: string;
      status: number;
    }>;
    expect(
      log.filter((put) => put.path === "demo-zone/EVT/ALB/a#b.webp").map(({ path, status }) => ({ path, status })),
    ).toEqual([
      { path: "demo-zone/EVT/ALB/a#b.webp", status: 503 },
      { path: "demo-zone/EVT/ALB/a#b.webp", status: 201 },
    ]);
  });
});

describe("public addresses", () => {
  it("serve stored objects without a key, with CORS for any page and the image type", async () => {
    await send("PUT", "/demo-zone/EVT/ALB/.thumbs/IMG_0001.webp", withKey(), Buffer.from("RIFF"));
    const res = await fetch(`${server.url}/public/demo-zone/EVT/ALB/.thumbs/IMG_0001.webp`);
    expect(res.status).toBe(200);
    expect(res.headers.get("access-control-allow-origin")).toBe("*");
    expect(res.headers.get("content-type")).toBe("image/webp");
    expect(Buffer.from(await res.arrayBuffer()).toString()).toBe("RIFF");

    const missing = await fetch(`${server.url}/public/demo-zone/EVT/ALB/.thumbs/none.webp`);
    expect(missing.status).toBe(404);
    expect(missing.headers.get("access-control-allow-origin")).toBe("*");
  });
});

describe("the command line", () => {
  const script = fileURLToPath(new URL("./server.ts", import.meta.url));
  const repoRoot = fileURLToPath(new URL("../..", import.meta.url));

  function run(args: string[]): Promise<{ code: number | null; stdout: string; stderr: string }> {
    return new Promise((resolve) => {
      // tsx as a loader of this very node: one process, so SIGTERM reaches the server itself.
      const child = spawn(process.execPath, ["--import", "tsx", script, ...args], {
        cwd: repoRoot,
        stdio: ["ignore", "pipe", "pipe"],
      });
      let stdout = "";
      let stderr = "";
      child.stdout.on("data", (chunk: Buffer) => {
        stdout += chunk.toString();
        if (stdout.includes("\n")) child.kill("SIGTERM");
      });
      child.stderr.on("data", (chunk: Buffer) => (stderr += chunk.toString()));
      child.on("exit", (code) => resolve({ code, stdout, stderr }));
    });
  }

  it("prints exactly one line with the port it took, and stops on SIGTERM", async () => {
    const { stdout } = await run(["--port", "0", "--zone", "demo-zone=secret"]);
    expect(stdout).toMatch(/^listening on \d+\n$/);
  });

  it("wants at least one zone with its password", async () => {
    const { code, stderr } = await run(["--port", "0"]);
    expect(code).toBe(2);
    expect(stderr).toContain("--zone NAME=PASSWORD");
  });
});
