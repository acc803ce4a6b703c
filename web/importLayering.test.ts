import path from "node:path";
import { fileURLToPath } from "node:url";
import { ESLint } from "eslint";
import { expect, it } from "vitest";

const repoDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");

it("fails the lint on a feature reaching into another feature's inside, not through its index", async () => {
  const eslint = new ESLint({ cwd: repoDir });
  const layeringErrors = async (code: string) => {
    const [result] = await eslint.lintText(code, { filePath: path.join(repoDir, "web/events/albumRow.ts") });
    return result.messages.filter((m) => m.ruleId === "import-x/no-restricted-paths").map((m) => m.message);
  };

  expect(await layeringErrors('export type { Order } from "../admin/types";\n')).toEqual([
    'Unexpected path "../admin/types" imported in restricted zone. Outside web/admin, import it through its index.ts.',
  ]);
  expect(await layeringErrors('export { CustomersPage } from "../admin";\n')).toEqual([]);
});
