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

/**
 * Answers the GTK file chooser titled `title` with a typed path, and returns its window. The location bar completes
 * what is typed; Return before it has settled may take a completion instead of the path.
 */
export async function chooseInDialog(title: string, path: string): Promise<string> {
  const dialog = await findWindow(title);
  focus(dialog);
  keys("ctrl+l");
  type(path);
  await new Promise((r) => setTimeout(r, 800));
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
