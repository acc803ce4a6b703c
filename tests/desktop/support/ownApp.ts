import { spawn, type ChildProcess } from "node:child_process";
import { readdirSync, readlinkSync } from "node:fs";

import { appEnvironment, endSession, openSession, startDriver, type Browser } from "./app";
import { freePort, stopProcess, waitFor } from "../../support/processes";

// An app the suite starts itself rather than through WebKitWebDriver, with WebKit's inspector
// server on a port of its own. A driver attaches to it there; a process the app starts in its
// place (its restart) inherits the port, so another driver can attach to that one as well.
export interface OwnApp {
  process: ChildProcess;
  inspector: string;
}

export async function startOwnApp(binary: string, dataHome: string): Promise<OwnApp> {
  const inspector = `127.0.0.1:${await freePort()}`;
  const child = spawn(binary, ["--automation"], {
    env: { ...appEnvironment(dataHome), WEBKIT_INSPECTOR_SERVER: inspector },
    stdio: "ignore",
  });
  return { process: child, inspector };
}

export interface Attached {
  browser: Browser;
  close: () => Promise<void>;
}

// A driver session on the app whose inspector server listens at `inspector`, once it does.
export async function attach(inspector: string): Promise<Attached> {
  const { driver, port } = await startDriver([`--target=${inspector}`], process.env);
  try {
    const browser = await waitFor(async () => {
      try {
        return await openSession(port, {});
      } catch {
        return undefined;
      }
    }, 30_000);
    return { browser, close: () => endSession(browser, driver) };
  } catch (error) {
    await stopProcess(driver);
    throw error;
  }
}

// The processes now running the program file at `path` (a replaced file no longer counts).
export function processesOf(path: string): number[] {
  const pids: number[] = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) === path) pids.push(Number(entry));
    } catch {
      // gone, or not ours to read
    }
  }
  return pids;
}
