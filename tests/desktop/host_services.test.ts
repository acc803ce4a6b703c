import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";

import { BINARY, callFromPage, requestRestart, startApp, type App, openPage } from "./support/app";
import { waitFor } from "../support/processes";
import { chooseInDialog, findWindow, focus, keys } from "./support/xdotool";

describe("host services from the page", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
    await openPage(app.browser);
  });
  afterAll(async () => {
    await app?.close();
  });

  it("opens the native folder picker and answers the chosen folder", async () => {
    const folder = mkdtempSync(join(tmpdir(), "brisalen-picked-"));
    const answer = callFromPage(app.browser, "plugin:dialog|open", { options: { directory: true, multiple: false } });
    await chooseInDialog("Select Folder", folder);
    expect((await answer).value).toBe(folder);
  });

  it("answers null when the picker is cancelled", async () => {
    const answer = callFromPage(app.browser, "plugin:dialog|open", { options: { directory: true } });
    focus(await findWindow("Select Folder"));
    keys("Escape");
    expect(await answer).toMatchObject({ ok: true, value: null });
  });

  it.each([
    ["Return", "Descargar e instalar"],
    ["Escape", "Después"],
  ])('shows a question box with two labelled buttons; %s answers "%s"', async (key, label) => {
    const answer = callFromPage(app.browser, "plugin:dialog|message", {
      message: "Hay una nueva versión del programa (v0.1.2). ¿Continuar?",
      title: "Actualización disponible",
      buttons: { OkCancelCustom: ["Descargar e instalar", "Después"] },
    });
    focus(await findWindow("Actualización disponible"));
    keys(key);
    expect((await answer).value).toBe(label);
  });

  it("refuses what the permission set does not allow", async () => {
    for (const name of ["plugin:opener|open_path", "plugin:shell|spawn", "plugin:window|set_title"]) {
      expect((await callFromPage(app.browser, name, {})).value).toBe(`Command ${name} not allowed by ACL`);
    }
  });

  it("answers the application queries", async () => {
    expect((await callFromPage(app.browser, "plugin:app|version", {})).value).toBe("0.1.1");
  });
});

describe("restart", () => {
  it("starts the program again with the same arguments and ends this one", async () => {
    const marker = `--restart-marker-${process.pid}`;
    const app = await startApp({ args: [marker] });
    const before = execFileSync("pgrep", ["-f", "--", marker]).toString().trim().split("\n");
    try {
      await openPage(app.browser);
      requestRestart(app.browser);
      const fresh = await waitFor(() => {
        try {
          const pids = execFileSync("pgrep", ["-f", "--", marker]).toString().trim().split("\n");
          return pids.find((pid) => !before.includes(pid));
        } catch {
          return undefined;
        }
      });
      const commandLine = readFileSync(`/proc/${fresh}/cmdline`, "utf8").split("\0").filter(Boolean);
      expect(commandLine).toEqual([BINARY, "--automation", marker]);
      await waitFor(() => (before.every((pid) => !isAlive(pid)) ? true : undefined));
      process.kill(Number(fresh), "SIGTERM");
    } finally {
      await app.close();
    }
  });
});

function isAlive(pid: string): boolean {
  try {
    process.kill(Number(pid), 0);
    return true;
  } catch {
    return false;
  }
}
