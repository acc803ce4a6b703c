import { expect, it } from "vitest";
import { amountText } from "./amountText";

it.each([
  [12.5, "12.50"],
  [0, "0.00"],
  [9.999, "10.00"],
  [1234.5, "1234.50"],
])("amountText(%d) is %s", (amount, shown) => {
  expect(amountText(amount)).toBe(shown);
});
