// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useLatestLoad } from "./useLatestLoad";
import { deferred } from "../testing/fetchStub";

type Settle = "answer" | "fail";

/** Starts an older and a newer load, then settles them in the given order. */
async function twoLoads(order: Array<["older" | "newer", Settle]>) {
  const hook = renderHook(() => useLatestLoad());
  const onAnswer = vi.fn();
  const onFailure = vi.fn();
  const loads = { older: deferred<string>(), newer: deferred<string>() };
  const loading: boolean[] = [];
  let running: Promise<void>[] = [];
  act(() => {
    running = (["older", "newer"] as const).map((which) => hook.result.current.load(() => loads[which].promise, onAnswer, onFailure));
  });
  for (const [which, how] of order) {
    await act(async () => {
      if (how === "answer") loads[which].resolve(which);
      else loads[which].reject(`${which} failed`);
      await Promise.resolve();
    });
    loading.push(hook.result.current.loading);
  }
  await act(() => Promise.all(running).then(() => undefined));
  return { onAnswer, onFailure, loading };
}

describe("useLatestLoad", () => {
  it.each<[string, Array<["older" | "newer", Settle]>, string[], string[], boolean[]]>([
    ["older answer after the newer one", [["newer", "answer"], ["older", "answer"]], ["newer"], [], [false, false]],
    ["older answer before the newer one", [["older", "answer"], ["newer", "answer"]], ["newer"], [], [true, false]],
    ["older failure after the newer answer", [["newer", "answer"], ["older", "fail"]], ["newer"], [], [false, false]],
    ["older answer after the newer failure", [["newer", "fail"], ["older", "answer"]], [], ["newer failed"], [false, false]],
  ])("%s: only the newer load is handed on and ends the loading", async (_case, order, answers, failures, loading) => {
    const seen = await twoLoads(order);
    expect(seen.onAnswer.mock.calls.map(([answer]) => answer)).toEqual(answers);
    expect(seen.onFailure.mock.calls.map(([failure]) => failure)).toEqual(failures);
    expect(seen.loading).toEqual(loading);
  });

  it("keeps one load function across renders, so screens can depend on it", () => {
    const hook = renderHook(() => useLatestLoad());
    const first = hook.result.current.load;
    hook.rerender();
    expect(hook.result.current.load).toBe(first);
  });
});
