import { expect, it } from "vitest";
import { isoDay } from "./isoDay";

it.each<[string | null | undefined, string]>([
  ["2025-03-18T23:30:00.000-04:00", "2025-03-18"],
  ["2025-03-18T23:30:00.000Z", "2025-03-18"],
  ["2025-03-18", "2025-03-18"],
  ["ayer", "ayer"],
  [null, ""],
  [undefined, ""],
])("isoDay(%s) is %s", (iso, day) => {
  expect(isoDay(iso)).toBe(day);
});
