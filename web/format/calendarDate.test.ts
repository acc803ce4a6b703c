import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { calendarDateOf, wireDate } from "./calendarDate";

// West and east of UTC, and a zone whose clocks once sprang forward at midnight (no 00:00 on 2018-11-04).
const ZONES = [
  ["America/Caracas", 240],
  ["America/Los_Angeles", 480],
  ["Pacific/Kiritimati", -840],
  ["Asia/Tokyo", -540],
  ["America/Sao_Paulo", 180],
] as const;

describe.each(ZONES)("calendar dates in %s", (zone, januaryOffset) => {
  const before = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = zone;
  });
  afterAll(() => {
    process.env.TZ = before;
  });

  it("runs in that zone", () => {
    expect(new Date(2025, 0, 15).getTimezoneOffset()).toBe(januaryOffset);
  });

  it.each([
    ["2025-03-16", "2025-03-16"],
    ["2025-03-16T00:00:00.000Z", "2025-03-16"],
    ["2025-03-16T23:59:59.999Z", "2025-03-16"],
    ["2025-03-16T00:00:00+14:00", "2025-03-16"],
    ["2018-11-04T00:00:00.000Z", "2018-11-04"],
    ["2024-02-29", "2024-02-29"],
    ["2024-12-31T22:00:00-05:00", "2024-12-31"],
  ])("%s is shown and sent back as %s", (text, wire) => {
    const date = calendarDateOf(text);
    expect(date && wireDate(date)).toBe(wire);
  });

  it.each([[undefined], [null], [""], ["16-03-2025"], ["2025-02-30"], ["2025-13-01"], ["soon"]])(
    "%j names no day",
    (text) => {
      expect(calendarDateOf(text)).toBeUndefined();
    },
  );
});
