// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useLatestLoad, useLoadedValue, type LatestLoad, type LoadedValueOptions } from "./useLatestLoad";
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
    running = (["older", "newer"] as const).map((which) =>
      hook.result.current.load(() => loads[which].promise, onAnswer, onFailure),
    );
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
    [
      "older answer after the newer one",
      [
        ["newer", "answer"],
        ["older", "answer"],
      ],
      ["newer"],
      [],
      [false, false],
    ],
    [
      "older answer before the newer one",
      [
        ["older", "answer"],
        ["newer", "answer"],
      ],
      ["newer"],
      [],
      [true, false],
    ],
    [
      "older failure after the newer answer",
      [
        ["newer", "answer"],
        ["older", "fail"],
      ],
      ["newer"],
      [],
      [false, false],
    ],
    [
      "older answer after the newer failure",
      [
        ["newer", "fail"],
        ["older", "answer"],
      ],
      [],
      ["newer failed"],
      [false, false],
    ],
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

describe("useLatestLoad: running, drop and leaving the screen", () => {
  // The last column is the loading mark last drawn: a screen that has gone draws nothing more.
  it.each<[string, (load: LatestLoad, unmount: () => void) => void, boolean, boolean]>([
    ["a load left alone", () => undefined, true, false],
    ["a dropped load", (load) => load.drop(), false, false],
    ["a load whose screen has gone", (_load, unmount) => unmount(), false, true],
  ])("%s: its answer is handed on only while it counts", async (_case, meanwhile, handedOn, loadingDrawn) => {
    const hook = renderHook(() => useLatestLoad());
    const onAnswer = vi.fn();
    const answer = deferred<string>();
    let running!: Promise<void>;
    act(() => {
      running = hook.result.current.load(() => answer.promise, onAnswer, vi.fn());
    });
    expect(hook.result.current.running()).toBe(true);
    act(() => meanwhile(hook.result.current, hook.unmount));
    await act(async () => {
      answer.resolve("late");
      await running;
    });
    expect(onAnswer).toHaveBeenCalledTimes(handedOn ? 1 : 0);
    expect(hook.result.current.running()).toBe(false);
    expect(hook.result.current.loading).toBe(loadingDrawn);
  });

  it("tells at once that a load runs, before the next render", () => {
    const hook = renderHook(() => useLatestLoad());
    const seen: boolean[] = [];
    act(() => {
      seen.push(hook.result.current.running());
      void hook.result.current.load(() => new Promise<never>(() => undefined), vi.fn(), vi.fn());
      seen.push(hook.result.current.running());
    });
    expect(seen).toEqual([false, true]);
  });

  it("takes the answer of a screen shown twice over in development", async () => {
    const answer = deferred<string>();
    const onAnswer = vi.fn();
    const hook = renderHook(() => useLatestLoad(), { reactStrictMode: true });
    act(() => {
      void hook.result.current.load(() => answer.promise, onAnswer, vi.fn());
    });
    await act(async () => answer.resolve("kept"));
    expect(onAnswer).toHaveBeenCalledWith("kept");
  });
});

describe("useLoadedValue", () => {
  /** A request per key, each answered by hand. */
  function requests() {
    const pending = new Map<string, ReturnType<typeof deferred<string>>>();
    const asked: string[] = [];
    const requestFor = (key: string) => () => {
      asked.push(key);
      const answer = deferred<string>();
      pending.set(key, answer);
      return answer.promise;
    };
    const settle = async (key: string, how: Settle) => {
      await act(async () => {
        if (how === "answer") pending.get(key)?.resolve(`${key} answer`);
        else pending.get(key)?.reject(`${key} failed`);
        await Promise.resolve();
      });
    };
    return { requestFor, settle, asked };
  }

  function render(initialKey: string | null, options: LoadedValueOptions<string> = {}) {
    const calls = requests();
    const requestOf = new Map<string, () => Promise<string>>();
    const stable = (key: string | null) => {
      if (key === null) return null;
      if (!requestOf.has(key)) requestOf.set(key, calls.requestFor(key));
      return requestOf.get(key) ?? null;
    };
    const hook = renderHook(({ key }) => useLoadedValue(stable(key), options), { initialProps: { key: initialKey } });
    return { hook, ...calls };
  }

  it.each<[string, Array<["key", string] | ["settle", string, Settle]>, string | undefined, unknown, boolean]>([
    ["the first answer", [["settle", "a", "answer"]], "a answer", null, false],
    ["a failed first load", [["settle", "a", "fail"]], undefined, "a failed", false],
    [
      "a new key while the last value shows",
      [
        ["settle", "a", "answer"],
        ["key", "b"],
      ],
      "a answer",
      null,
      true,
    ],
    [
      "a failed reload keeps the last value",
      [
        ["settle", "a", "answer"],
        ["key", "b"],
        ["settle", "b", "fail"],
      ],
      "a answer",
      "b failed",
      false,
    ],
    [
      "an answer clears the last failure",
      [
        ["settle", "a", "fail"],
        ["key", "b"],
        ["settle", "b", "answer"],
      ],
      "b answer",
      null,
      false,
    ],
    [
      "the old key's answer after the new key's",
      [
        ["key", "b"],
        ["settle", "b", "answer"],
        ["settle", "a", "answer"],
      ],
      "b answer",
      null,
      false,
    ],
    [
      "the old key's answer while the new key loads",
      [
        ["key", "b"],
        ["settle", "a", "answer"],
      ],
      undefined,
      null,
      true,
    ],
  ])("%s", async (_case, steps, value, failure, loading) => {
    const seen = render("a");
    for (const step of steps) {
      if (step[0] === "key") seen.hook.rerender({ key: step[1] });
      else await seen.settle(step[1], step[2]);
    }
    expect(seen.hook.result.current.value).toBe(value);
    expect(seen.hook.result.current.failure).toBe(failure);
    expect(seen.hook.result.current.loading).toBe(loading);
  });

  it("waits while there is nothing to ask, then loads once the request comes", async () => {
    const seen = render(null, { initial: "before" });
    expect(seen.asked).toEqual([]);
    expect(seen.hook.result.current).toMatchObject({ value: "before", loading: false });
    seen.hook.rerender({ key: "a" });
    await seen.settle("a", "answer");
    expect(seen.asked).toEqual(["a"]);
    expect(seen.hook.result.current.value).toBe("a answer");
  });

  it("asks once when the screen is shown twice over in development, and takes that answer", async () => {
    const asked: string[] = [];
    const answer = deferred<string>();
    const request = () => {
      asked.push("quota");
      return answer.promise;
    };
    const hook = renderHook(() => useLoadedValue(request), { reactStrictMode: true });
    await act(async () => answer.resolve("quota answer"));
    expect(asked).toEqual(["quota"]);
    expect(hook.result.current.value).toBe("quota answer");
  });

  it("asks again on reload but not on refresh while a load runs", async () => {
    const seen = render("a");
    act(() => seen.hook.result.current.refresh());
    expect(seen.asked).toEqual(["a"]);
    await seen.settle("a", "answer");
    act(() => seen.hook.result.current.refresh());
    expect(seen.asked).toEqual(["a", "a"]);
    act(() => void seen.hook.result.current.reload());
    expect(seen.asked).toEqual(["a", "a", "a"]);
  });

  it("hands each taken answer and failure to the screen, and a new closure reloads nothing", async () => {
    const onAnswer = vi.fn();
    const onFailure = vi.fn();
    const seen = render("a", { onAnswer, onFailure });
    seen.hook.rerender({ key: "a" });
    await seen.settle("a", "fail");
    seen.hook.rerender({ key: "b" });
    await seen.settle("b", "answer");
    expect(seen.asked).toEqual(["a", "b"]);
    expect(onFailure.mock.calls).toEqual([["a failed"]]);
    expect(onAnswer.mock.calls).toEqual([["b answer"]]);
  });

  it("changes the shown value in place", async () => {
    const seen = render("a");
    await seen.settle("a", "answer");
    act(() => seen.hook.result.current.change((value) => `${value} edited`));
    expect(seen.hook.result.current.value).toBe("a answer edited");
  });
});
