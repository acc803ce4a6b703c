import path from "node:path";
import { fileURLToPath } from "node:url";
import { ESLint } from "eslint";
import { describe, expect, it } from "vitest";

const repoDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
// The cycle rule walks every file an import leads to: the layering cases leave it out, to stay quick.
const withCycles = new ESLint({ cwd: repoDir });
const withoutCycles = new ESLint({ cwd: repoDir, overrideConfig: { rules: { "import-x/no-cycle": "off" } } });

/** The messages of one rule for `code` linted as if it were the file `file` of the repository. */
async function ruleErrors(rule: string, file: string, code: string): Promise<string[]> {
  const eslint = rule === "import-x/no-cycle" ? withCycles : withoutCycles;
  const [result] = await eslint.lintText(code, { filePath: path.join(repoDir, file) });
  return result.messages.filter((m) => m.ruleId === rule).map((m) => m.message);
}

const restricted = (from: string, why: string) => `Unexpected path "${from}" imported in restricted zone. ${why}`;

describe("import layering of web/", () => {
  it.each<[string, string, string, string[]]>([
    [
      "a feature reaching into another feature's inside",
      "web/events/albumRow.ts",
      'export type { Order } from "../admin/types";\n',
      [restricted("../admin/types", "Outside web/admin, import it through its index.ts.")],
    ],
    [
      "a feature through another feature's index",
      "web/events/albumRow.ts",
      'export { CustomersPage } from "../admin";\n',
      [],
    ],
    [
      "a feature importing the shell",
      "web/admin/orders/orderRow.ts",
      'export { AppRoot } from "../../shell/AppRoot";\n',
      [
        restricted("../../shell/AppRoot", "Outside web/shell, import it through its index.ts."),
        restricted(
          "../../shell/AppRoot",
          "A feature never imports the shell: what it needs lives in format/, api/ or host/.",
        ),
      ],
    ],
    ["a feature taking a format", "web/admin/orders/orderRow.ts", 'export { amountText } from "../../format";\n', []],
    [
      "a format importing the back-end client",
      "web/format/priceText.ts",
      'export { api } from "../api";\n',
      [restricted("../api", "format/ imports nothing of the app.")],
    ],
    [
      "a format importing a feature",
      "web/format/priceText.ts",
      'export { eventsRoutes } from "../events";\n',
      [restricted("../events", "format/ imports nothing of the app.")],
    ],
    ["a format importing a library", "web/format/dayText.ts", 'export { default } from "dayjs";\n', []],
    [
      "the ground floor importing a feature",
      "web/api/eventText.ts",
      'export { eventsRoutes } from "../events";\n',
      [restricted("../events", "api/ and host/ import no feature and not the shell.")],
    ],
  ])("%s", async (_case, file, code, errors) => {
    expect(await ruleErrors("import-x/no-restricted-paths", file, code)).toEqual(errors);
  });

  it.each<[string, string, string, number]>([
    // The folder's index re-exports this very file.
    [
      "a format importing its own folder's index",
      "web/format/amountText.ts",
      'export { centsText } from "./index";\n',
      1,
    ],
    // The date-and-time reader falls back on this file.
    [
      "two formats importing each other",
      "web/format/dateText.ts",
      'export { dateTimeText } from "./dateTimeText";\n',
      1,
    ],
    ["a format importing a sibling", "web/format/amountText.ts", 'export { centsText } from "./centsText";\n', 0],
  ])("import cycles: %s", async (_case, file, code, cycles) => {
    expect(await ruleErrors("import-x/no-cycle", file, code)).toHaveLength(cycles);
  });
});
