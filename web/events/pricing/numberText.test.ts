import { describe, expect, it } from "vitest";
import { readNumberText } from "./numberText";

const number = (value: number) => ({ kind: "number", value });
const refused = { kind: "refused" };

describe("a typed number", () => {
  it.each([
    ["12,50", number(12.5)],
    ["12.50", number(12.5)],
    ["0,5", number(0.5)],
    [",5", number(0.5)],
    ["12,", number(12)],
    ["12", number(12)],
    ["  7,25 ", number(7.25)],
    ["007", number(7)],
    ["-5", number(-5)],
    ["-0,5", number(-0.5)],
    ["-0", number(0)],
    ["1,2", number(1.2)],
    ["9999999999999,99", number(9999999999999.99)],
    ["", { kind: "empty" }],
    ["   ", { kind: "empty" }],
  ])("%j reads %j", (text, reading) => {
    expect(readNumberText(text)).toEqual(reading);
  });

  it.each([
    ["two separators", "1.250,00"],
    ["two points", "1.250.00"],
    ["two commas", "1,2,3"],
    ["letters", "abc"],
    ["a number with letters", "12abc"],
    ["a currency sign", "12 $"],
    ["three decimals", "12,505"],
    ["a thousands separator alone", "1,250"],
    ["a thousands point alone", "1.250"],
    ["an exponent", "1e3"],
    ["a large exponent", "1e21"],
    ["22 digits", "1234567890123456789012"],
    ["14 whole digits", "10000000000000"],
    ["a separator alone", ","],
    ["a minus alone", "-"],
    ["a plus sign", "+5"],
    ["a blank inside", "12 50"],
    ["infinity", "Infinity"],
    ["a hexadecimal number", "0x10"],
  ])("%s (%j) is refused", (_case, text) => {
    expect(readNumberText(text)).toEqual(refused);
  });
});
