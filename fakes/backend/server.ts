import { parseArgs } from "node:util";
import { startBackend } from "./app.ts";
import { DEFAULT_OPTIONS } from "./services.ts";

const { values } = parseArgs({
  options: {
    port: { type: "string", default: "8787" },
    "storage-url": { type: "string", default: DEFAULT_OPTIONS.storageUrl },
    "storage-zone": { type: "string", default: DEFAULT_OPTIONS.storageZone },
    "storage-password": { type: "string", default: DEFAULT_OPTIONS.storagePassword },
    "ocr-tick-ms": { type: "string", default: String(DEFAULT_OPTIONS.ocrTickMs) },
  },
  strict: true,
});

function wholeNumber(name: string, raw: string, max: number): number {
  const value = Number(raw);
  if (!Number.isInteger(value) || value < 0 || value > max) {
    console.error(`--${name} must be a whole number from 0 to ${max}`);
    process.exit(2);
  }
  return value;
}

const backend = await startBackend({
  port: wholeNumber("port", values.port, 65535),
  storageUrl: values["storage-url"].replace(/\/+$/, ""),
  storageZone: values["storage-zone"],
  storagePassword: values["storage-password"],
  ocrTickMs: wholeNumber("ocr-tick-ms", values["ocr-tick-ms"], 600_000),
});
process.stdout.write(`listening on ${backend.port}\n`);

for (const signal of ["SIGINT", "SIGTERM"] as const) {
  process.once(signal, () => {
    void backend.close().then(() => process.exit(0));
  });
}
