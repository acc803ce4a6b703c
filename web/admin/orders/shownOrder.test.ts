import { expect, it } from "vitest";
import { shownOrder } from "./shownOrder";

const opened = { id: "ord-1", status: "pending" };

it.each([
  ["nothing selected", [opened], null, null],
  [
    "the reloaded copy",
    [
      { id: "ord-0", status: "pending" },
      { id: "ord-1", status: "completed" },
    ],
    opened,
    { id: "ord-1", status: "completed" },
  ],
  ["the opened copy when the list lost it", [{ id: "ord-0", status: "pending" }], opened, opened],
])("%s", (_case, orders, selected, shown) => {
  expect(shownOrder(orders, selected)).toEqual(shown);
});
