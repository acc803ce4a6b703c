import path from "node:path";
import { fileURLToPath } from "node:url";
import js from "@eslint/js";
import { createNodeResolver, importX } from "eslint-plugin-import-x";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

const repoDir = path.dirname(fileURLToPath(import.meta.url));

// The folders of web/ and who may import what: outside its own folder, each is reached only
// through its index.ts (a feature's inside is its own). The ground floor (format, api, host)
// leans on nothing above it, and format on nothing of the app at all; the features lean on the
// ground floor and on each other's index; only the entry, inside the shell, imports the shell.
const webFolders = ["format", "api", "host", "shell", "upload", "events", "admin"];
const features = ["web/upload", "web/events", "web/admin"];
const webLayering = [
  ...webFolders.map((folder) => ({
    target: [`web/!(${folder})/**`, "web/*.{ts,tsx}"],
    from: `web/${folder}`,
    except: ["./index.ts"],
    message: `Outside web/${folder}, import it through its index.ts.`,
  })),
  {
    target: ["web/api", "web/host"],
    from: ["web/shell", ...features],
    message: "api/ and host/ import no feature and not the shell.",
  },
  {
    target: ["web/format"],
    from: ["web/api", "web/host", "web/shell", "web/testing", ...features],
    message: "format/ imports nothing of the app.",
  },
  {
    target: features,
    from: ["web/shell"],
    message: "A feature never imports the shell: what it needs lives in format/, api/ or host/.",
  },
];

export default tseslint.config(
  {
    ignores: ["dist/**", "build/**", "node_modules/**", "test-results/**", "playwright-report/**", "**/*.d.ts"],
  },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx,js,mjs,cjs}"],
    languageOptions: {
      ecmaVersion: 2023,
      sourceType: "module",
      globals: { ...globals.node },
    },
    rules: {
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_" }],
    },
  },
  {
    files: ["web/**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks, "import-x": importX },
    languageOptions: {
      globals: { ...globals.browser },
    },
    settings: {
      "import-x/resolver-next": [createNodeResolver({ extensions: [".ts", ".tsx", ".js"] })],
      // The cycle rule reads the imported files too, and skips any it is not told how to parse.
      "import-x/extensions": [".ts", ".tsx", ".js"],
      "import-x/parsers": { "@typescript-eslint/parser": [".ts", ".tsx"] },
    },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "import-x/no-restricted-paths": ["error", { basePath: repoDir, zones: webLayering }],
      "import-x/no-cycle": "error",
    },
  },
  {
    // A static import of a feature would put its screens into the sign-in page's script.
    files: ["web/shell/**/*.{ts,tsx}"],
    ignores: ["**/*.test.{ts,tsx}"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            {
              regex: "^(\\.\\./)+(upload|events|admin)(/|$)",
              allowTypeImports: true,
              message: "The shell loads a feature's screens lazily: import() them in the route table.",
            },
          ],
        },
      ],
    },
  },
  {
    // Scripts in tests/ui also run inside the page.
    files: ["tests/ui/**/*.ts"],
    languageOptions: {
      globals: { ...globals.browser, ...globals.node },
    },
  },
);
