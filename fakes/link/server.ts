import { parseArgs } from "node:util";
import { startLinkEmulator } from "./linkEmulator.ts";

const { values } = parseArgs({
  options: {
    port: { type: "string", default: "8788" },
    target: { type: "string" },
    "rate-mbit": { type: "string" },
    "delay-ms": { type: "string" },
  },
  strict: true,
});

const whole = (text: string | undefined, name: string, min: number, max: number): number => {
  const value = Number(text);
  if (text === undefined || !Number.isInteger(value) || value < min || value > max) {
    console.error(`--${name} must be a whole number from ${min} to ${max}`);
    process.exit(2);
  }
  return value;
};

const port = whole(values.port, "port", 0, 65535);
const target = whole(values.target, "target", 1, 65535);
const shaped = values["rate-mbit"] !== undefined || values["delay-ms"] !== undefined;
const settings = shaped
  ? {
      bitsPerSecond: whole(values["rate-mbit"], "rate-mbit", 1, 100_000) * 1e6,
      delayMs: whole(values["delay-ms"], "delay-ms", 0, 10_000),
    }
  : null;

const link = await startLinkEmulator(port, target, settings);
process.stdout.write(`listening on ${link.port}\n`);

for (const signal of ["SIGINT", "SIGTERM"] as const) {
  process.once(signal, () => {
    void link.close().then(() => process.exit(0));
  });
}
