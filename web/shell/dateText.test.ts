import { describe, expect, it } from "vitest";
import { dateText } from "./dateText";

describe("dateText", () => {
  it.each([
    ["2024-05-01T00:00:00Z", "01-05-2024"],
    ["2024-05-01", "01-05-2024"],
    ["2024-05-01junk", "01-05-2024"],
    ["mañana", "mañana"],
    ["01-05-2024", "01-05-2024"],
    ["", ""],
    [null, ""],
    [undefined, ""],
  ])("%j → %j", (text, shown) => {
    expect(dateText(text)).toBe(shown);
  });
});
