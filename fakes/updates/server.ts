import { parseArgs } from "node:util";
import { startUpdateServer } from "./app.ts";

const { values } = parseArgs({
  options: {
    port: { type: "string", default: "8789" },
    "secret-key": { type: "string" },
    package: { type: "string" },
    version: { type: "string", default: "0.1.2" },
  },
  strict: true,
});

const port = Number(values.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error("--port must be a whole number from 0 to 65535");
  process.exit(2);
}
const secretKeyPath = values["secret-key"];
if (secretKeyPath === undefined) {
  console.error("--secret-key <path> is required: the minisign secret key that signs the packages");
  process.exit(2);
}

const packagePath = values.package;
if (packagePath === undefined) {
  console.error("--package <path> is required: the build it publishes (build/demo/brisalen-desktop-update)");
  process.exit(2);
}

const server = await startUpdateServer({ port, secretKeyPath, version: values.version, packagePath });
process.stdout.write(`listening on ${server.port}\n`);

for (const signal of ["SIGINT", "SIGTERM"] as const) {
  process.once(signal, () => {
    void server.close().then(() => process.exit(0));
  });
}
