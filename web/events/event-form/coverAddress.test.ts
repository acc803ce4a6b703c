import { describe, expect, it } from "vitest";
import { versionedCoverUrl } from "./coverAddress";

describe("address of an uploaded cover", () => {
  it.each([
    ["https://cdn.test/covers/a.png", "https://cdn.test/covers/a.png?v=1700000000000"],
    ["https://cdn.test/covers/a.png?token=abc", "https://cdn.test/covers/a.png?token=abc&v=1700000000000"],
    ["https://cdn.test/covers/a.png?", "https://cdn.test/covers/a.png?&v=1700000000000"],
    ["", undefined],
    [null, undefined],
    [undefined, undefined],
  ])("%j → %j", (stored, shown) => {
    expect(versionedCoverUrl(stored, 1_700_000_000_000)).toBe(shown);
  });
});
