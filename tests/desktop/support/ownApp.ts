import { spawn, type ChildProcess } from "node:child_process";
import { readFileSync, readdirSync, readlinkSync } from "node:fs";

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

// The programs now running the file at `path` (a replaced file no longer counts). A process the program has forked
// and not yet turned into another (WebKit starts its helpers so) shows the same file for a moment, longer on a busy
// machine: it is not a second program.
export function processesOf(path: string): number[] {
  const parents = new Map<number, number>();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) !== path) continue;
      // The parent's pid is the field after the command's closing parenthesis and the state.
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {
      // gone, or not ours to read
    }
  }
  return [...parents].filter(([, parent]) => !parents.has(parent)).map(([pid]) => pid);
}
