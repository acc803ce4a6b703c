import { expect, it } from "vitest";
import { countText } from "../../format";
import { ledgerRows } from "./ledgerRows";

it("shows each block in the answer's order, active or released", () => {
  const block = { blockSize: 1000, priceCentsPerMonth: 500, createdAt: "2025-04-01T08:00:00Z" };
  expect(
    ledgerRows([
      { ...block, id: "b1", blockIndex: 1, status: "released" },
      { ...block, id: "b2", blockIndex: 2, status: "active", blockSize: 25, priceCentsPerMonth: 5 },
      { ...block, id: "b3", blockIndex: 3, status: "suspended" },
    ]),
  ).toEqual([
    { key: "b1", index: 1, size: `${countText(1000)} fotos`, price: "5.00 $", active: false, since: "2025-04-01" },
    { key: "b2", index: 2, size: "25 fotos", price: "0.05 $", active: true, since: "2025-04-01" },
    { key: "b3", index: 3, size: `${countText(1000)} fotos`, price: "5.00 $", active: false, since: "2025-04-01" },
  ]);
});
