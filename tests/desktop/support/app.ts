import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { remote } from "webdriverio";

import { freePort, stopProcess, waitFor } from "../../support/processes";
import { scaled } from "../../waits";

export const ROOT = fileURLToPath(new URL("../../..", import.meta.url));
export const BINARY = process.env.BRISALEN_DESKTOP_BINARY ?? join(ROOT, "build/demo/brisalen-desktop");

export type Browser = WebdriverIO.Browser;

export interface App {
  browser: Browser;
  dataHome: string;
  driver: ChildProcess;
  close: () => Promise<void>;
}

// Each app gets its own data folder unless one is handed in (to prove what survives a restart).
export function newDataHome(): string {
  return mkdtempSync(join(tmpdir(), "brisalen-desktop-data-"));
}

export async function startApp(
  options: { dataHome?: string; args?: string[]; binary?: string; env?: Record<string, string> } = {},
): Promise<App> {
  const dataHome = options.dataHome ?? newDataHome();
  const { driver, port } = await startDriver([], { ...appEnvironment(dataHome), ...options.env });
  const browser = await openSession(port, {
    binary: options.binary ?? BINARY,
    args: ["--automation", ...(options.args ?? [])],
  });
  return { browser, dataHome, driver, close: () => endSession(browser, driver) };
}

// Ends the session and its driver.
export async function endSession(browser: Browser, driver: ChildProcess): Promise<void> {
  try {
    await browser.deleteSession();
  } catch {
    // the app may already be gone
  }
  await stopProcess(driver);
}

// What every app of the suites runs with: its own data folder, no compositing.
export function appEnvironment(dataHome: string): NodeJS.ProcessEnv {
  return {
    ...process.env,
    XDG_DATA_HOME: dataHome,
    XDG_CACHE_HOME: join(dataHome, "cache"),
    WEBKIT_DISABLE_COMPOSITING_MODE: "1",
  };
}

// A WebKitWebDriver on a free port, once it answers.
export async function startDriver(
  args: string[],
  env: NodeJS.ProcessEnv,
): Promise<{ driver: ChildProcess; port: number }> {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`, "--replace-on-new-session", ...args], {
    env,
    stdio: ["ignore", "ignore", "pipe"],
  });
  await waitFor(async () => {
    try {
      const res = await fetch(`http://127.0.0.1:${port}/status`);
      return res.ok ? true : undefined;
    } catch {
      return undefined;
    }
  });
  return { driver, port };
}

// A session on the driver at `port`; `browserOptions` names the program to start, or nothing
// when the driver attaches to a running one.
export async function openSession(
  port: number,
  browserOptions: { binary?: string; args?: string[] },
): Promise<Browser> {
  const browser = await remote({
    hostname: "127.0.0.1",
    port,
    path: "/",
    logLevel: "error",
    connectionRetryCount: 0,
    connectionRetryTimeout: scaled(120_000),
    waitforTimeout: scaled(20_000),
    capabilities: {
      // @ts-expect-error vendor capability of WebKitWebDriver
      "webkitgtk:browserOptions": browserOptions,
    },
  });
  // Calls that wait for a person (dialogs) may take longer than the default 30 s.
  await browser.setTimeout({ script: scaled(120_000) });
  return browser;
}

// Loads the page and waits until its script has started and routed (no session: "/login"),
// so nothing of the start-up is still under way when a suite begins.
export async function openPage(browser: Browser): Promise<void> {
  await browser.url("app://localhost/");
  await browser.waitUntil(async () => (await browser.getUrl()) === "app://localhost/login", {
    timeout: scaled(15_000),
  });
}

export interface HostAnswer {
  ok: boolean;
  value?: unknown;
  bytes?: number[];
  status: number;
  contentType: string | null;
}

// Calls the bridge from inside the page, exactly as the page's own code does.
export async function callFromPage(browser: Browser, name: string, args: unknown = {}): Promise<HostAnswer> {
  return browser.executeAsync(
    (commandName: string, commandArgs: unknown, done: (answer: unknown) => void) => {
      fetch("ipc://localhost/" + encodeURIComponent(commandName), {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify(commandArgs),
      })
        .then(async (res) => {
          const type = res.headers.get("Content-Type");
          if (type === "application/octet-stream") {
            const buffer = await res.arrayBuffer();
            done({ ok: res.ok, status: res.status, contentType: type, bytes: Array.from(new Uint8Array(buffer)) });
          } else {
            done({ ok: res.ok, status: res.status, contentType: type, value: await res.json() });
          }
        })
        .catch((error: unknown) => done({ ok: false, status: 0, contentType: null, value: String(error) }));
    },
    name,
    args,
  ) as Promise<HostAnswer>;
}

// Asks the app to restart and does not wait: the call is never answered, as the process ends.
export function requestRestart(browser: Browser): void {
  void browser
    .execute(() => {
      void fetch("ipc://localhost/" + encodeURIComponent("plugin:process|restart"), {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: "{}",
      });
    })
    .catch(() => undefined);
}
