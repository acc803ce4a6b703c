import path from "node:path";
import { fileURLToPath } from "node:url";
import { mergeConfig } from "vite";
import page from "../../../web/vite.config";

const here = path.dirname(fileURLToPath(import.meta.url));

// The test page is built like the product page (same base address of the back end), into
// the folder "harness" of the product's build, which the suites' static server serves.
export default mergeConfig(page, {
  root: here,
  base: "/harness/",
  build: {
    outDir: path.join(process.env.BRISALEN_WEB_OUT ?? "", "harness"),
    emptyOutDir: true,
    rolldownOptions: { input: path.join(here, "upload.html") },
  },
});
