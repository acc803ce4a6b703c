import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The fakes' own suites. Reporters are left to the command line, e.g. --reporter=json --outputFile=report.json.
export default defineConfig({
  // Keep Vite's cache in the repository's node_modules rather than a stray fakes/node_modules.
  cacheDir: fileURLToPath(new URL("../node_modules/.vite/fakes", import.meta.url)),
  test: {
    root: fileURLToPath(new URL(".", import.meta.url)),
    include: ["**/*.test.ts"],
    exclude: ["**/node_modules/**"],
    environment: "node",
    testTimeout: 20_000,
  },
});
