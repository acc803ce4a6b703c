import path from "node:path";
import { fileURLToPath } from "node:url";
import { defineConfig } from "@playwright/test";
import { scaled } from "../waits";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");

export default defineConfig({
  testDir: here,
  testMatch: "**/*.test.ts",
  globalSetup: path.join(here, "globalSetup.ts"),
  outputDir: path.join(repo, "test-results", "ui-artifacts"),
  fullyParallel: true,
  workers: 2,
  timeout: scaled(30_000),
  expect: { timeout: scaled(10_000) },
  forbidOnly: !!process.env.CI,
  retries: 0,
  reporter: [["list"], ["json", { outputFile: path.join(repo, "test-results", "ui-results.json") }]],
  use: {
    // A click that never finds its target fails on its own, naming it, instead of spending the case's whole time limit.
    actionTimeout: scaled(15_000),
    browserName: "chromium",
    headless: true,
    viewport: { width: 1200, height: 800 },
    locale: "es-ES",
    trace: "off",
    screenshot: "only-on-failure",
    launchOptions: {
      // Debian's browser; a fresh profile per launch.
      executablePath: "/usr/bin/chromium",
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
      ],
    },
  },
});
