import { execFileSync, spawn, type ChildProcess } from "node:child_process";

import { BINARY, appEnvironment, newDataHome, type Browser } from "./app";
import { stopProcess, waitFor } from "../../support/processes";
import { findWindow } from "./xdotool";

// WebKit's automation session answers every <input type="file"> itself (Automation.fileChooserDismissed when no
// file was sent to the element), so the real GTK file chooser only opens in a window that no WebDriver controls.
// Such a window is driven like a person would: pointer and keys through XTEST, at places measured beforehand in a
// WebDriver-controlled window of the same program and size.

export type Point = [number, number];

const xdo = (...args: string[]) => execFileSync("xdotool", args);
const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

export interface PlainWindow {
  process: ChildProcess;
  window: string;
  click: (at: Point) => Promise<void>;
  type: (text: string) => Promise<void>;
  key: (...names: string[]) => Promise<void>;
  /** Turns the mouse wheel over the page until it can go no further. */
  scrollToEnd: () => Promise<void>;
  /** The colour "#rrggbb" of one screen pixel of the window. */
  colourAt: (at: Point) => string;
  close: () => Promise<void>;
}

export async function startPlainWindow(): Promise<PlainWindow> {
  const dataHome = newDataHome();
  const child = spawn(BINARY, [], {
    env: appEnvironment(dataHome),
    stdio: "ignore",
  });
  const window = await findWindow("^Brisalen$");
  xdo("windowfocus", "--sync", window);
  const click = async ([x, y]: Point) => {
    xdo("mousemove", "--window", window, "--sync", String(x), String(y));
    xdo("click", "1");
    await pause(200);
  };
  return {
    process: child,
    window,
    click,
    type: async (text) => {
      xdo("type", "--delay", "60", text);
      await pause(300);
    },
    key: async (...names) => {
      xdo("key", "--delay", "100", ...names);
      await pause(200);
    },
    scrollToEnd: async () => {
      xdo("mousemove", "--window", window, "--sync", "700", "400");
      for (let i = 0; i < 40; i++) xdo("click", "5");
      await pause(800);
    },
    colourAt: ([x, y]) => {
      const shot = execFileSync("import", [
        "-window",
        window,
        "-crop",
        `1x1+${x}+${y}`,
        "-depth",
        "8",
        "txt:-",
      ]).toString();
      return /#[0-9A-Fa-f]{6}/.exec(shot)?.[0].toUpperCase() ?? "";
    },
    close: () => stopProcess(child),
  };
}

/** Waits until a pixel of the window shows a colour, within a small tolerance per channel. */
export async function waitForColour(window: PlainWindow, at: Point, colour: string, timeoutMs = 30_000): Promise<void> {
  const channels = (hex: string) => [1, 3, 5].map((i) => Number.parseInt(hex.slice(i, i + 2), 16));
  const wanted = channels(colour);
  await waitFor(() => {
    const seen = channels(window.colourAt(at));
    return seen.every((c, i) => Math.abs(c - wanted[i]) <= 12) ? true : undefined;
  }, timeoutMs);
}

/** The centre, in window pixels, of the first element a WebDriver selector finds (CSS, XPath, or "button=Text"). */
export async function centreOf(browser: Browser, selector: string): Promise<Point> {
  const element = await browser.$(selector);
  await element.waitForExist({ timeout: 20_000 });
  return browser.execute(
    (el: HTMLElement) => {
      const r = el.getBoundingClientRect();
      return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];
    },
    element as unknown as HTMLElement,
  ) as Promise<Point>;
}
