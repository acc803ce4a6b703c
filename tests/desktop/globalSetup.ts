// Starts the local stand-ins once for every desktop suite, on the ports the demo build
// was compiled against (back end 8787, storage 8788, updates 8789).
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { ROOT } from "./support/app";
import { startListening, type Started } from "../support/processes";

export const STORAGE_ROOT_ENV = "BRISALEN_TEST_STORAGE_ROOT";

export default function setup(): Promise<() => Promise<void>> {
  return startFakes();
}

/**
 * Starts the stand-ins; the storage fake listens on `storagePort` while the back end still names 8788, so a bench can put
 * a slow link on 8788 in front of it.
 */
export async function startFakes(storagePort = 8788): Promise<() => Promise<void>> {
  const storageRoot = mkdtempSync(join(tmpdir(), "brisalen-storage-"));
  process.env[STORAGE_ROOT_ENV] = storageRoot;
  const tsx = join(ROOT, "node_modules/.bin/tsx");
  const started: Started[] = [];
  try {
    // One at a time: when a later one fails, those already listening are stopped, not left holding the ports.
    for (const args of [
      [
        "fakes/storage/server.ts",
        "--port",
        String(storagePort),
        "--root",
        storageRoot,
        "--zone",
        "demo-zone=demo-storage-password",
      ],
      ["fakes/backend/server.ts", "--port", "8787", "--storage-url", "http://127.0.0.1:8788"],
      [
        "fakes/updates/server.ts",
        "--port",
        "8789",
        "--secret-key",
        join(ROOT, "build/demo/updater-keys/demo.key"),
        "--package",
        join(ROOT, "build/demo/brisalen-desktop-update"),
      ],
    ]) {
      started.push(await startListening(tsx, args, { cwd: ROOT }));
    }
    // Each app asks for updates when its page starts; an offer would put a question box in
    // front of every suite. The updater suite turns the offer on for itself.
    await fetch("http://127.0.0.1:8789/control?status=204", { method: "POST" });
  } catch (error) {
    await Promise.all(started.map((s) => s.stop()));
    throw error;
  }
  return async () => {
    await Promise.all(started.map((s) => s.stop()));
  };
}
