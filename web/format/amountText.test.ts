import { expect, it } from "vitest";
import { amountText } from "./amountText";

it.each([
  [12.5, "12.50 $"],
  [0, "0.00 $"],
  [9.999, "10.00 $"],
  [0.1 + 0.2, "0.30 $"],
  [1234.5, "1234.50 $"],
  [1234.567, "1234.57 $"],
])("amountText(%d) is %s", (amount, shown) => {
  expect(amountText(amount)).toBe(shown);
});
