import { chmodSync, existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { BINARY } from "./app";

const shellQuoted = (text: string) => `'${text.replaceAll("'", `'\\''`)}'`;

export interface ExitRecorder {
  /** The program to hand to WebKitWebDriver in place of the real one. */
  binary: string;
  /** The real program's exit status once it has ended. */
  exitStatus: () => number | undefined;
}

// WebKitWebDriver, not the test, is the program's parent, so a shell in between keeps its status.
export function exitRecorder(): ExitRecorder {
  const folder = mkdtempSync(join(tmpdir(), "brisalen-exit-"));
  const binary = join(folder, "brisalen-desktop");
  const status = join(folder, "status");
  writeFileSync(
    binary,
    `#!/bin/sh\n${shellQuoted(BINARY)} "$@"\necho $? > ${shellQuoted(status)}.part\nmv ${shellQuoted(status)}.part ${shellQuoted(status)}\n`,
  );
  chmodSync(binary, 0o755);
  return {
    binary,
    exitStatus: () => (existsSync(status) ? Number(readFileSync(status, "utf8").trim()) : undefined),
  };
}
