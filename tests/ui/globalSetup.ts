import { mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { freePort, run, startListening } from "../support/processes";
import { serveStatic } from "./support/staticServer";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const bin = (name: string) => path.join(repo, "node_modules", ".bin", name);

/**
 * Starts the fake back end on a free port, builds the page against it (its base address is
 * fixed at build time) and serves the build from a second free port.
 */
export default async function globalSetup(): Promise<() => Promise<void>> {
  const backendPort = await freePort();
  const backend = await startListening(bin("tsx"), ["fakes/backend/server.ts", "--port", String(backendPort)], {
    cwd: repo,
  });

  const outDir = await mkdtemp(path.join(os.tmpdir(), "brisalen-ui-page-"));
  try {
    const env = {
      ...process.env,
      BRISALEN_WEB_OUT: outDir,
      BRISALEN_API_BASE_URL: `http://127.0.0.1:${backendPort}/api`,
      BRISALEN_SITE_HOST: "brisalen.com",
    };
    await run(bin("vite"), ["build", "--config", "web/vite.config.ts", "--logLevel", "error"], { cwd: repo, env });
    // The suites' own test pages, built after the page (whose build empties the folder).
    await run(bin("vite"), ["build", "--config", "tests/ui/harness/vite.config.ts", "--logLevel", "error"], {
      cwd: repo,
      env,
    });
  } catch (error) {
    await backend.stop();
    throw error;
  }
  const page = await serveStatic(outDir);

  process.env.BRISALEN_UI_PAGE_URL = page.url;
  process.env.BRISALEN_UI_BACKEND_URL = `http://127.0.0.1:${backendPort}`;

  return async () => {
    await new Promise((resolve) => page.server.close(resolve));
    await backend.stop();
    await rm(outDir, { recursive: true, force: true });
  };
}
