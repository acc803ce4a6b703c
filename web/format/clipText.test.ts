import { describe, expect, it } from "vitest";
import { clipText } from "./clipText";

const face = "😀"; // one character, two code units

describe("clipText", () => {
  it.each([
    ["an empty text", "", ""],
    ["a short text", "Maratón de Caracas", "Maratón de Caracas"],
    ["exactly 2,000 characters", "a".repeat(2000), "a".repeat(2000)],
    ["2,001 characters", "a".repeat(2001), `${"a".repeat(2000)}…`],
    ["a megabyte without blanks", "x".repeat(1_000_000), `${"x".repeat(2000)}…`],
    ["2,000 two-unit characters", face.repeat(2000), face.repeat(2000)],
    ["2,001 two-unit characters", face.repeat(2001), `${face.repeat(2000)}…`],
    ["a two-unit character across the cut", `${"a".repeat(1999)}${face}b`, `${"a".repeat(1999)}${face}…`],
  ])("%s", (_, text, shown) => {
    expect(clipText(text)).toBe(shown);
  });
});
