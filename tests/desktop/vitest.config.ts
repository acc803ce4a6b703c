import { defineConfig } from "vitest/config";

// The desktop suites drive the real binary one window at a time.
export default defineConfig({
  test: {
    include: ["tests/desktop/**/*.test.ts"],
    globalSetup: ["tests/desktop/globalSetup.ts"],
    environment: "node",
    fileParallelism: false,
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
