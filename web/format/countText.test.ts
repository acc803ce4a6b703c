import { expect, it } from "vitest";
import { countText } from "./countText";

it.each<[number, string, string]>([
  [20000, "en-US", "20,000"],
  [20000, "es-ES", "20.000"],
  // Spanish groups only from five digits on.
  [5320, "es-ES", "5320"],
  [5320, "en-US", "5,320"],
  [0, "en-US", "0"],
])("countText(%i, %s) is %s", (value, locale, shown) => {
  expect(countText(value, locale)).toBe(shown);
});

it("uses the default number formatting without a locale", () => {
  expect(countText(1234567)).toBe((1234567).toLocaleString());
});
