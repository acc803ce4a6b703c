import { expect, it } from "vitest";
import { countText } from "../../format";
import type { RetentionResult } from "../types";
import { completedText, previewSummary, skippedText } from "./retentionTexts";

const candidate = (photos: number) => ({ id: String(photos), title: "", bunnyFolder: "", lastActivity: "", photos });

it("sums the preview's photos, digit-grouped", () => {
  expect(previewSummary([candidate(40), candidate(15)])).toBe("2 evento(s) · 55 foto(s) a purgar");
  expect(previewSummary([candidate(12000), candidate(500)])).toBe(`2 evento(s) · ${countText(12500)} foto(s) a purgar`);
});

it("names the purged events and deleted photos in plain digits", () => {
  expect(completedText({ purged: 1, photosDeleted: 12000 })).toBe(
    "Retención completada: 1 evento(s), 12000 foto(s) eliminadas",
  );
});

it.each<[string, RetentionResult, string | null]>([
  ["absent", { purged: 1, photosDeleted: 40 }, null],
  ["empty", { purged: 1, photosDeleted: 40, skipped: [] }, null],
  ["not a list", { purged: 1, photosDeleted: 40, skipped: 2 } as unknown as RetentionResult, null],
  [
    "two events",
    { purged: 0, photosDeleted: 0, skipped: [{ id: "a" }, { id: "b" }] },
    "2 evento(s) no se pudieron purgar y se reintentarán en la próxima ejecución",
  ],
])("skipped %s", (_case, result, warning) => {
  expect(skippedText(result)).toBe(warning);
});
