import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { BINARY, appEnvironment, newDataHome, type Browser } from "./app";
import { stopProcess, waitFor } from "../../support/processes";
import { findWindow } from "./xdotool";
import { scaled } from "../../waits";

// WebKit's automation session answers every <input type="file"> itself (Automation.fileChooserDismissed when no
// file was sent to the element), so the real GTK file chooser only opens in a window that no WebDriver controls.
// Such a window is driven like a person would: pointer and keys through XTEST, at places measured beforehand in a
// WebDriver-controlled window of the same program and size.
//
// The view hands typed keys to the page one at a time, each once the page has taken the one before, while a click
// goes to the page at once: on a busy machine a click overtakes the keys still queued, and the rest of a text lands
// in the field clicked next. So a step never trusts time: before the pointer acts after typing, it waits until the
// window shows what the keys did, and before a click, until the target shows the pointer over it.

export type Point = [number, number];

/** A rectangle of the window, in window pixels. */
export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** What a rectangle of a window shows: its pixels as RGB bytes. */
export type Look = Buffer;

const xdo = (...args: string[]) => execFileSync("xdotool", args);

export function lookOf(window: string, box: Box): Look {
  const crop = `${box.width}x${box.height}+${box.x}+${box.y}`;
  return execFileSync("import", ["-window", window, "-crop", crop, "-depth", "8", "rgb:-"], { maxBuffer: 64 << 20 });
}

// Two windows of one program draw the same page alike; a small tolerance per channel spares the edges of
// antialiased text.
function sameLook(seen: Look, wanted: Look): boolean {
  if (seen.length !== wanted.length) return false;
  for (let i = 0; i < seen.length; i++) if (Math.abs(seen[i] - wanted[i]) > 16) return false;
  return true;
}

export interface PlainWindow {
  process: ChildProcess;
  window: string;
  /** Moves the pointer over a place, so the page can show what is under it. */
  pointAt: (at: Point) => void;
  click: (at: Point) => void;
  type: (text: string) => void;
  key: (...names: string[]) => void;
  /** Turns the mouse wheel over the page far enough to reach its end. */
  wheelToEnd: () => void;
  /** The colour "#rrggbb" of one screen pixel of the window. */
  colourAt: (at: Point) => string;
  lookAt: (box: Box) => Look;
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
  const pointAt = ([x, y]: Point) => {
    xdo("mousemove", "--window", window, "--sync", String(x), String(y));
  };
  return {
    process: child,
    window,
    pointAt,
    click: (at) => {
      pointAt(at);
      xdo("click", "1");
    },
    type: (text) => {
      xdo("type", "--delay", "60", text);
    },
    key: (...names) => {
      xdo("key", "--delay", "100", ...names);
    },
    wheelToEnd: () => {
      pointAt([700, 400]);
      for (let i = 0; i < 40; i++) xdo("click", "5");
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
    lookAt: (box) => lookOf(window, box),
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

/** Waits until a rectangle of the window shows what it showed in the window where it was measured. */
export async function waitForLook(
  window: PlainWindow,
  box: Box,
  look: Look,
  what: string,
  timeoutMs = 30_000,
): Promise<void> {
  let seen = look;
  await waitFor(() => {
    seen = window.lookAt(box);
    return sameLook(seen, look) ? true : undefined;
  }, timeoutMs).catch(() => {
    const folder = mkdtempSync(join(tmpdir(), "brisalen-look-"));
    for (const [name, pixels] of [
      ["wanted", look],
      ["seen", seen],
    ] as const) {
      execFileSync(
        "convert",
        ["-size", `${box.width}x${box.height}`, "-depth", "8", "rgb:-", join(folder, `${name}.png`)],
        { input: pixels },
      );
    }
    throw new Error(`the plain window never showed ${what} (wanted.png and seen.png in ${folder})`);
  });
}

/** The rectangle, in window pixels, of the first element a WebDriver selector finds (CSS, XPath, or "button=Text"). */
export async function boxOf(browser: Browser, selector: string): Promise<Box> {
  const element = await browser.$(selector);
  await element.waitForExist({ timeout: scaled(20_000) });
  return browser.execute(
    (el: HTMLElement) => {
      const r = el.getBoundingClientRect();
      const x = Math.round(r.x);
      const y = Math.round(r.y);
      return { x, y, width: Math.round(r.right) - x, height: Math.round(r.bottom) - y };
    },
    element as unknown as HTMLElement,
  ) as Promise<Box>;
}

/** The centre, in window pixels, of the first element a WebDriver selector finds. */
export async function centreOf(browser: Browser, selector: string): Promise<Point> {
  const { x, y, width, height } = await boxOf(browser, selector);
  return [Math.round(x + width / 2), Math.round(y + height / 2)];
}

/** Waits until nothing on the page is moving (transitions of hover and focus included). */
export async function stillPage(browser: Browser): Promise<void> {
  await browser.waitUntil(() => browser.execute(() => document.getAnimations().length === 0), {
    timeout: scaled(10_000),
  });
}
