import path from "node:path";
import { fileURLToPath } from "node:url";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";

const webDir = path.dirname(fileURLToPath(import.meta.url));
const repoDir = path.resolve(webDir, "..");

// Build-time settings: the page has no configuration to read at run time.
const apiBaseUrl = (process.env.BRISALEN_API_BASE_URL || "https://api.brisalen.com/api").replace(/\/+$/, "");
const siteHost = process.env.BRISALEN_SITE_HOST || "brisalen.com";
const outDir = path.resolve(repoDir, process.env.BRISALEN_WEB_OUT || "dist");

// The output folder is emptied before each build: never let it be the sources or a folder holding them.
const holds = (outer: string, inner: string) => inner === outer || inner.startsWith(outer + path.sep);
if (holds(outDir, repoDir) || holds(webDir, outDir)) {
  throw new Error(`BRISALEN_WEB_OUT must not be the repository, a folder above it, or inside web/: ${outDir}`);
}

function featureOf(moduleId: string | null): string | undefined {
  if (!moduleId) return undefined;
  const relative = path.relative(webDir, moduleId).split(path.sep);
  return relative.length === 2 && relative[1] === "index.ts" ? relative[0] : undefined;
}

export default defineConfig({
  root: webDir,
  base: "/",
  cacheDir: path.join(repoDir, "node_modules", ".vite"),
  plugins: [react()],
  define: {
    __BRISALEN_API_BASE_URL__: JSON.stringify(apiBaseUrl),
    __BRISALEN_SITE_HOST__: JSON.stringify(siteHost),
  },
  build: {
    outDir,
    emptyOutDir: true,
    assetsDir: "assets",
    // The host embeds every file of the output folder and serves .js as text/javascript, so
    // each feature's screens come as a script of their own, fetched on their first visit, and
    // the page's first script does not grow with them. One style sheet for all.
    cssCodeSplit: false,
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
    reportCompressedSize: false,
    rolldownOptions: {
      output: {
        // A feature's script is named after its folder (every feature's entry is an index.ts).
        chunkFileNames: (chunk) => `assets/${featureOf(chunk.facadeModuleId) ?? "[name]"}-[hash].js`,
        // The style sheet is named after the page, like the script.
        assetFileNames: (asset) =>
          asset.names.some((name) => name.endsWith(".css"))
            ? "assets/index-[hash][extname]"
            : "assets/[name]-[hash][extname]",
      },
    },
  },
  test: {
    root: webDir,
    // Pure modules run in Node; files that need a DOM say so with "@vitest-environment jsdom".
    environment: "node",
    include: ["**/*.test.{ts,tsx}"],
    setupFiles: ["./testSetup.ts"],
    restoreMocks: true,
    // Rendering the kit and running the linter take seconds each on a busy machine.
    testTimeout: 60_000,
    unstubGlobals: true,
  },
});
