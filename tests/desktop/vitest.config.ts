import { defineConfig } from "vitest/config";

import { scaled } from "../waits.ts";

// The desktop suites drive the real binary one window at a time.
export default defineConfig({
  test: {
    include: ["tests/desktop/**/*.test.ts"],
    globalSetup: ["tests/desktop/globalSetup.ts"],
    environment: "node",
    fileParallelism: false,
    testTimeout: scaled(120_000),
    hookTimeout: scaled(120_000),
  },
});
