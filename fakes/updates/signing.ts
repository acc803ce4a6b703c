import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/** First bytes of an .msi package (a compound document); the updater tells the kind by them. */
const MSI_MAGIC = Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]);

/** A stand-in package: .msi first bytes, then a line saying what it is. Never a real installer. */
export function demoPackage(version: string): Buffer {
  return Buffer.concat([MSI_MAGIC, Buffer.from(`Brisalen Desktop ${version}: demo update package, not an installer\n`)]);
}

/**
 * Signs `bytes` with the reference minisign program and answers what a manifest carries:
 * the base64 text of the whole signature file. `trustedComment` may hold tabs.
 */
export function signWithMinisign(secretKeyPath: string, fileName: string, bytes: Buffer, trustedComment: string): string {
  const folder = mkdtempSync(join(tmpdir(), 'brisalen-updates-'));
  try {
    const file = join(folder, fileName);
    const signature = `${file}.minisig`;
    writeFileSync(file, bytes);
    // Arguments go one by one (no shell); an encrypted key would prompt, so stdin is closed.
    execFileSync('minisign', ['-S', '-s', secretKeyPath, '-m', file, '-x', signature, '-t', trustedComment], {
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    return readFileSync(signature).toString('base64');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
