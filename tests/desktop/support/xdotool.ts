import { execFileSync } from "node:child_process";

import { waitFor } from "../../support/processes";

// Drives real GTK dialogs under Xvfb with synthetic key presses (XTEST).
export async function findWindow(name: string): Promise<string> {
  return waitFor(() => {
    try {
      const ids = execFileSync("xdotool", ["search", "--onlyvisible", "--name", name]).toString().trim().split("\n");
      return ids.filter(Boolean).pop();
    } catch {
      return undefined;
    }
  }, 20_000);
}

export function windowName(id: string): string {
  return execFileSync("xdotool", ["getwindowname", id]).toString().trim();
}

export function focus(id: string): void {
  execFileSync("xdotool", ["windowfocus", "--sync", id]);
}

export function keys(...names: string[]): void {
  execFileSync("xdotool", ["key", "--delay", "80", ...names]);
}

export function type(text: string): void {
  execFileSync("xdotool", ["type", "--delay", "30", text]);
}

// Measured with a load of 60 on 8 cores: GTK's file chooser shows its window before its location entry takes keys, so a
// path typed at once after Ctrl+L lost its leading "/" and named no file; and a Return pressed before the chooser had
// taken the whole path chose nothing. Each key therefore waits for what the dialog shows.

/** Adwaita's focus ring, drawn round the location entry once it holds the keys. */
const FOCUS_RING = [0x35, 0x84, 0xe4];

function sizeOfWindow(id: string): { width: number; height: number } {
  const shell = execFileSync("xdotool", ["getwindowgeometry", "--shell", id]).toString();
  const value = (name: string) => Number(new RegExp(`${name}=(\\d+)`).exec(shell)?.[1] ?? 0);
  return { width: value("WIDTH"), height: value("HEIGHT") };
}

function shot(id: string, crop: string, ...format: string[]): Buffer {
  return execFileSync("import", ["-window", id, "-crop", crop, "+repage", ...format], { maxBuffer: 16 << 20 });
}

/** The location entry is open above the file list, right of the places, with the focus. */
function locationEntryFocused(dialog: string): boolean {
  const { width } = sizeOfWindow(dialog);
  const pixels = shot(dialog, `${width - 200}x40+180+0`, "-depth", "8", "rgb:-");
  for (let i = 0; i + 2 < pixels.length; i += 3) {
    if (FOCUS_RING.every((channel, c) => Math.abs(pixels[i + c] - channel) <= 8)) return true;
  }
  return false;
}

/** The accept button, bottom right, shows its label in dark text: the chooser holds something it can answer. */
function acceptEnabled(dialog: string): boolean {
  const { width, height } = sizeOfWindow(dialog);
  const darkest = Number(
    String(
      shot(dialog, `50x16+${width - 75}+${height - 31}`, "-colorspace", "gray", "-format", "%[fx:minima*255]", "info:"),
    ),
  );
  return darkest < 100;
}

/**
 * Answers the GTK file chooser titled `title` with a typed path, once it is open, and returns its window: the path goes
 * in once the location entry holds the focus, and Return once the chooser can answer.
 */
export async function chooseInDialog(title: string, path: string): Promise<string> {
  const dialog = await findWindow(title);
  focus(dialog);
  keys("ctrl+l");
  await waitFor(() => (locationEntryFocused(dialog) ? true : undefined), 20_000);
  type(path);
  await waitFor(() => (acceptEnabled(dialog) ? true : undefined), 20_000);
  keys("Return");
  return dialog;
}

export function windowGone(id: string): boolean {
  try {
    execFileSync("xdotool", ["getwindowname", id], { stdio: "ignore" });
    return false;
  } catch {
    return true;
  }
}
