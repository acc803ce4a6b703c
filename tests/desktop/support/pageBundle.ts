import { build, type Rolldown } from "vite";

// Bundles a module of the page's own sources into one script that a suite or a benchmark can
// run inside the real window (WebDriver's execute), so the page's code is measured or tested
// where it runs, without a route of its own in the product.
export async function pageBundle(entry: string): Promise<string> {
  const built = await build({
    configFile: false,
    logLevel: "error",
    // The page's modules read the back end's address that the product's build defines; these bundles call no back end.
    define: {
      __BRISALEN_API_BASE_URL__: JSON.stringify(""),
      __BRISALEN_SITE_HOST__: JSON.stringify(""),
      "process.env.NODE_ENV": JSON.stringify("production"),
    },
    build: { write: false, minify: false, lib: { entry, formats: ["iife"], name: "pageBundle" } },
  });
  const output = (Array.isArray(built) ? built[0] : built) as Rolldown.RolldownOutput;
  return output.output[0].code;
}
