import { expect, it } from "vitest";
import { dateTimeText } from "./dateTimeText";

it.each([
  ["2024-05-01T14:30:00Z", "01-05-2024 14:30"],
  ["2024-05-01T23:59:59.000-04:00", "01-05-2024 23:59"],
  ["2024-05-01", "01-05-2024"],
  ["2024-05-01T1:30", "01-05-2024"],
  ["pronto", "pronto"],
  ["", ""],
  [null, ""],
])("dateTimeText(%j) is %j", (text, shown) => {
  expect(dateTimeText(text)).toBe(shown);
});
