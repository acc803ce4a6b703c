import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { BINARY, ROOT, callFromPage, newDataHome, requestRestart, startApp, type App, openPage } from "./support/app";
import { attach, processesOf, startOwnApp, type Attached } from "./support/ownApp";
import { stopProcess, waitFor } from "../support/processes";

const CONTROL = "http://127.0.0.1:8789/control";

describe("the update check from the page", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
    // Offer the update only after the page's own start-up check has gone by.
    await openPage(app.browser);
    await fetch(`${CONTROL}?reset=1`, { method: "POST" });
  });
  afterAll(async () => {
    await fetch(`${CONTROL}?status=204`, { method: "POST" });
    await app?.close();
  });

  it("answers the update object for a newer signed version", async () => {
    const answer = await callFromPage(app.browser, "plugin:updater|check", {});
    expect(answer.status).toBe(200);
    const update = answer.value as Record<string, unknown>;
    expect(update).toMatchObject({ currentVersion: "0.1.1", version: "0.1.2" });
    expect(typeof update.rid).toBe("number");
    expect(update.rawJson).toMatchObject({ version: "0.1.2" });
  });

  it("offers nothing when the server has no update", async () => {
    await fetch(`${CONTROL}?status=204`);
    expect((await callFromPage(app.browser, "plugin:updater|check", {})).value).toBeNull();
  });
});

// The whole road on this system: a copy of the demo build (never the build's own file) checks,
// downloads, verifies and installs the published demo build over itself, and its restart runs
// the new version.
describe("installing an update on Linux", () => {
  const UPDATE = join(ROOT, "build/demo/brisalen-desktop-update");
  let folder: string;
  let program: string;
  afterAll(async () => {
    await fetch(`${CONTROL}?status=204`, { method: "POST" });
    for (const pid of processesOf(program)) process.kill(pid, "SIGTERM");
    rmSync(folder, { recursive: true, force: true });
  });

  it("replaces the program, answers the install, and the restarted program reports the new version", async () => {
    folder = mkdtempSync(join(tmpdir(), "brisalen-installed-"));
    mkdirSync(join(folder, "app"));
    program = join(folder, "app", "brisalen-desktop");
    copyFileSync(BINARY, program);
    const app = await startOwnApp(program, newDataHome());
    let first: Attached | undefined;
    let restarted: Attached | undefined;
    try {
      first = await attach(app.inspector);
      await openPage(first.browser);
      expect((await callFromPage(first.browser, "plugin:app|version", {})).value).toBe("0.1.1");
      await fetch(`${CONTROL}?reset=1`, { method: "POST" });

      const update = (await callFromPage(first.browser, "plugin:updater|check", {})).value as {
        rid: number;
        version: string;
      };
      expect(update.version).toBe("0.1.2");
      const installed = await callFromPage(first.browser, "plugin:updater|download_and_install", {
        rid: update.rid,
        onEvent: 1,
      });
      expect(installed).toMatchObject({ ok: true, value: null });
      expect(readFileSync(program).equals(readFileSync(UPDATE))).toBe(true);
      expect(statSync(program).mode & 0o777).toBe(0o755);
      expect(readdirSync(join(folder, "app"))).toEqual(["brisalen-desktop"]);
      expect((await callFromPage(first.browser, "plugin:app|version", {})).value).toBe("0.1.1");

      // The restarted program asks for updates as it starts; it must find none to ask about.
      await fetch(`${CONTROL}?status=204`, { method: "POST" });
      requestRestart(first.browser);
      await waitFor(() => (app.process.exitCode !== null ? true : undefined));
      expect(app.process.exitCode).toBe(0);
      await first.close();
      first = undefined;

      expect(processesOf(program)).toHaveLength(1);
      restarted = await attach(app.inspector);
      expect((await callFromPage(restarted.browser, "plugin:app|version", {})).value).toBe("0.1.2");
    } finally {
      await restarted?.close();
      await first?.close();
      await stopProcess(app.process);
    }
  });
});
