import { afterAll, expect, it } from "vitest";
import { CONTRACT_PAIRS, startContract } from "./contractAnswers";

const contract = await startContract();
afterAll(() => contract.close());

it("lists every pair the fake back end serves, and no pair it lacks", () => {
  expect([...new Set(CONTRACT_PAIRS.map((p) => p.pair))].sort()).toEqual(contract.served().sort());
});

it("records an answer for every pair an edge reads", () => {
  for (const pair of CONTRACT_PAIRS) expect(!!pair.request, pair.pair).toBe(pair.readBy.length > 0);
});
