import { expect, it } from "vitest";
import { centsText } from "./centsText";

it.each([
  [5, "0.05"],
  [1250, "12.50"],
  [0, "0.00"],
  [100000, "1000.00"],
])("centsText(%i) is %s", (cents, shown) => {
  expect(centsText(cents)).toBe(shown);
});
