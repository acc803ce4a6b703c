import { createServer, type Server, type Socket } from "node:net";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";

import { startApp, openPage } from "./support/app";
import { exitRecorder } from "./support/exitStatus";
import { waitFor } from "../support/processes";

// A storage endpoint that accepts connections and never answers: the upload waits forever.
function silentServer(): Promise<{ server: Server; port: number; sockets: Socket[] }> {
  const sockets: Socket[] = [];
  const server = createServer((socket) => sockets.push(socket));
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      resolve({ server, sockets, port: typeof address === "object" && address ? address.port : 0 });
    }),
  );
}

describe("closing the window", () => {
  const cleanups: (() => void)[] = [];
  afterAll(() => cleanups.forEach((c) => c()));

  it("ends the process at once, with exit code 0, while an asynchronous command still runs", async () => {
    const silent = await silentServer();
    cleanups.push(() => {
      silent.sockets.forEach((s) => s.destroy());
      silent.server.close();
    });
    const file = join(mkdtempSync(join(tmpdir(), "brisalen-close-")), "photo.webp");
    writeFileSync(file, "webp");
    const recorder = exitRecorder();
    const app = await startApp({ binary: recorder.binary });
    try {
      await openPage(app.browser);
      await app.browser.execute(
        (path: string, endpoint: string) => {
          void fetch("ipc://localhost/upload_to_bunny", {
            method: "POST",
            headers: { "Content-Type": "application/json" },
            body: JSON.stringify({
              filePath: path,
              bunnyZone: "z",
              bunnyPassword: "p",
              bunnyEndpoint: endpoint,
              folder: "e/a",
              filename: "photo.webp",
            }),
          });
        },
        file,
        `http://127.0.0.1:${silent.port}`,
      );
      await waitFor(() => (silent.sockets.length > 0 ? true : undefined));
      await app.browser.closeWindow().catch(() => undefined);
      expect(await waitFor(recorder.exitStatus, 5_000)).toBe(0);
    } finally {
      await app.close();
    }
  });
});
