// Hostile calls against the real window: a FIFO that once froze it, and a reveal that once
// launched a page with its default application.
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { callFromPage, newDataHome, openPage, startApp, type App } from "./support/app";
import { waitFor } from "../support/processes";
import { scaled } from "../waits";

// Default applications that only record what they were asked to open.
function recordingHandlers(dataHome: string, log: string): Record<string, string> {
  const applications = join(dataHome, "applications");
  const config = join(dataHome, "config");
  mkdirSync(applications, { recursive: true });
  mkdirSync(config, { recursive: true });
  const recorder = join(dataHome, "record");
  writeFileSync(recorder, `#!/bin/sh\necho "$1 $2" >> '${log}'\n`);
  chmodSync(recorder, 0o755);
  for (const [name, type] of [
    ["page-opener", "text/html"],
    ["folder-opener", "inode/directory"],
  ]) {
    writeFileSync(
      join(applications, `${name}.desktop`),
      `[Desktop Entry]\nType=Application\nName=${name}\nExec=${recorder} ${name} %u\nMimeType=${type};\n`,
    );
  }
  const defaults = "[Default Applications]\ntext/html=page-opener.desktop\ninode/directory=folder-opener.desktop\n";
  writeFileSync(join(config, "mimeapps.list"), defaults);
  // No session bus: the file manager's D-Bus interface is absent, so folders open by type.
  return { XDG_CONFIG_HOME: config, DBUS_SESSION_BUS_ADDRESS: "unix:path=/nonexistent" };
}

const settle = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

describe("hostile input on the bridge", () => {
  let app: App;
  const work = mkdtempSync(join(tmpdir(), "brisalen-hostile-"));
  const log = join(work, "launched.log");

  beforeAll(async () => {
    const dataHome = newDataHome();
    app = await startApp({ dataHome, env: recordingHandlers(dataHome, log) });
    await openPage(app.browser);
  });
  afterAll(async () => {
    await app?.close();
  });

  it("read_local_file on a FIFO without a writer leaves the window answering", async () => {
    const fifo = join(work, "pipe.jpg");
    execFileSync("mkfifo", [fifo]);
    const started = Date.now();
    const [read, version] = await Promise.all([
      callFromPage(app.browser, "read_local_file", { path: fifo }),
      callFromPage(app.browser, "plugin:app|version", {}),
    ]);
    expect(version.value).toBe("0.1.1");
    expect(read).toMatchObject({ ok: false, value: "Failed to read file: not a regular file (a named pipe)" });
    expect(Date.now() - started).toBeLessThan(10_000);
  });

  it("reveal shows only folders and never launches the item", async () => {
    const page = join(work, "page.html");
    writeFileSync(page, "<script>alert(1)</script>");
    const refused = await callFromPage(app.browser, "plugin:opener|reveal_item_in_dir", {
      path: join(page, "anything"),
    });
    expect(refused).toMatchObject({ ok: false, value: "Not a directory (os error 20)" });

    const shown = await callFromPage(app.browser, "plugin:opener|reveal_item_in_dir", { path: page });
    expect(shown).toMatchObject({ ok: true, value: null });
    await waitFor(() => (existsSync(log) ? true : undefined), 5_000);
    // A second launch would land in the log as well.
    await settle(scaled(500));
    const launched = readFileSync(log, "utf8").trim().split("\n");
    expect(launched).toHaveLength(1);
    expect(launched[0]).toMatch(/^folder-opener (file:\/\/)?\/tmp\/brisalen-hostile-[^/]+\/?$/);
  });
});
