import path from "node:path";
import { fileURLToPath } from "node:url";
import { defineConfig } from "@playwright/test";
import suites from "../../tests/ui/playwright.config";

const here = path.dirname(fileURLToPath(import.meta.url));

// The page's own share of a large batch, in the UI suites' Chromium and test page: no pass/fail, a table.
export default defineConfig({
  ...suites,
  testDir: here,
  testMatch: "pageLoad.bench.ts",
  globalSetup: path.join(here, "../../tests/ui/globalSetup.ts"),
  fullyParallel: false,
  workers: 1,
  timeout: 1_800_000,
  reporter: [["list"]],
});
