import { expect, it } from "vitest";
import { orderStatusTag } from "./orderStatus";

it.each([
  ["pending", { label: "Pendiente", color: "orange" }],
  ["completed", { label: "Completado", color: "green" }],
  ["cancelled", { label: "Cancelado", color: "red" }],
  ["refunded", { label: "refunded" }],
  // Names of the object's own prototype are statuses like any other.
  ["toString", { label: "toString" }],
])("%s", (status, tag) => {
  expect(orderStatusTag(status)).toEqual(tag);
});
