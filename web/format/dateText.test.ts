import { expect, it } from "vitest";
import { dateText } from "./dateText";

it.each([
  ["2024-05-01T00:00:00Z", "01-05-2024"],
  ["2024-05-01", "01-05-2024"],
  ["2024-05-01junk", "01-05-2024"],
  ["mañana", "mañana"],
  ["2024-5-1", "2024-5-1"],
  ["01-05-2024", "01-05-2024"],
  ["", ""],
  [null, ""],
  [undefined, ""],
])("dateText(%j) is %j", (text, shown) => {
  expect(dateText(text)).toBe(shown);
});
