import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/**
 * Signs `bytes` with the reference minisign program and answers what a manifest carries:
 * the base64 text of the whole signature file. `trustedComment` may hold tabs.
 */
export function signWithMinisign(
  secretKeyPath: string,
  fileName: string,
  bytes: Buffer,
  trustedComment: string,
): string {
  const folder = mkdtempSync(join(tmpdir(), "brisalen-updates-"));
  try {
    const file = join(folder, fileName);
    const signature = `${file}.minisig`;
    writeFileSync(file, bytes);
    // Arguments go one by one (no shell); an encrypted key would prompt, so stdin is closed.
    execFileSync("minisign", ["-S", "-s", secretKeyPath, "-m", file, "-x", signature, "-t", trustedComment], {
      stdio: ["ignore", "ignore", "pipe"],
    });
    return readFileSync(signature).toString("base64");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
