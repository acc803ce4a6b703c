import dayjs from "dayjs";
import { expect, it } from "vitest";
import { endsBeforeStart } from "./dateOrder";

const day = (text: string) => dayjs(text);

it.each<[string, unknown, unknown, boolean]>([
  ["end a day before the start", day("2026-05-02"), day("2026-05-01"), true],
  ["end a year before, later in its month", day("2026-01-10"), day("2025-12-31"), true],
  ["same day", day("2026-05-01"), day("2026-05-01"), false],
  // The picker may hand a time of day with the date: only the calendar day counts.
  ["same day, earlier hour", day("2026-05-01T18:00"), day("2026-05-01T08:00"), false],
  ["end after the start", day("2026-05-01"), day("2026-05-03"), false],
  ["no start yet", undefined, day("2026-05-01"), false],
  ["no end yet", day("2026-05-01"), null, false],
])("%s", (_name, start, end, refused) => {
  expect(endsBeforeStart(start, end)).toBe(refused);
});
