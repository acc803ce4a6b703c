import { parseArgs } from "node:util";
import { startStorageServer } from "./app.ts";

const { values } = parseArgs({
  options: {
    port: { type: "string", default: "8788" },
    root: { type: "string" },
    zone: { type: "string", multiple: true, default: [] },
  },
  strict: true,
});

const port = Number(values.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error("--port must be a whole number from 0 to 65535");
  process.exit(2);
}

// No built-in zone or password: whoever starts the fake names them.
const zones: Record<string, string> = {};
for (const entry of values.zone) {
  const equals = entry.indexOf("=");
  if (equals <= 0) {
    console.error(`--zone wants NAME=PASSWORD, got "${entry}"`);
    process.exit(2);
  }
  zones[entry.slice(0, equals)] = entry.slice(equals + 1);
}
if (Object.keys(zones).length === 0) {
  console.error("at least one --zone NAME=PASSWORD is required");
  process.exit(2);
}

const server = await startStorageServer({ port, root: values.root, zones });
process.stdout.write(`listening on ${server.port}\n`);

for (const signal of ["SIGINT", "SIGTERM"] as const) {
  process.once(signal, () => {
    void server.close().then(() => process.exit(0));
  });
}
