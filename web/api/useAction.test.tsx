// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { message } from "antd";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { deferred } from "../testing/fetchStub";
import { useAction, type ActionToasts } from "./useAction";

let toasts: string[] = [];

beforeEach(() => {
  toasts = [];
  for (const kind of ["success", "info", "warning", "error"] as const) {
    // The kit's toasts take their own default time only when no time is passed at all.
    vi.spyOn(message, kind).mockImplementation(((...args: [string, number?]) => {
      toasts.push(args.length === 1 ? `${kind}: ${args[0]}` : `${kind} ${args[1]}s: ${args[0]}`);
    }) as never);
  }
});

afterEach(() => vi.restoreAllMocks());

describe("useAction", () => {
  it.each<[string, () => Promise<number>, ActionToasts<number>, string[], string]>([
    ["success with its text", async () => 3, { success: "Guardado", failure: "Error" }, ["success: Guardado"], "done"],
    [
      "success that reads the value",
      async () => 0,
      { success: (n) => (n === 0 ? { text: "Nada", kind: "info" } : `${n}`) },
      ["info: Nada"],
      "done",
    ],
    ["success with no toast", async () => 3, { success: (n) => (n > 0 ? null : "x") }, [], "done"],
    [
      "failure with its text",
      () => Promise.reject(new Error("boom")),
      { success: "Guardado", failure: "Error al guardar" },
      ["error: Error al guardar"],
      "failed",
    ],
    [
      "failure that reads the error",
      () => Promise.reject(new Error("boom")),
      { failure: (e) => ({ text: (e as Error).message, seconds: 8 }) },
      ["error 8s: boom"],
      "failed",
    ],
    ["failure with no toast", () => Promise.reject(new Error("boom")), {}, [], "failed"],
  ])("%s", async (_case, action, given, shown, state) => {
    const hook = renderHook(() => useAction());
    let outcome: unknown;
    await act(async () => {
      outcome = await hook.result.current.run("save", action, given);
    });
    expect(toasts).toEqual(shown);
    expect(outcome).toMatchObject({ state });
  });

  it("runs one action per key while its last run goes, and shows the busy mark meanwhile", async () => {
    const hook = renderHook(() => useAction());
    const first = deferred<string>();
    const other = deferred<string>();
    const started: string[] = [];
    const start = (name: string, key: string, answer: Promise<string>) =>
      hook.result.current.run(key, () => {
        started.push(name);
        return answer;
      });
    let runs: Promise<unknown>[] = [];
    act(() => {
      runs = [
        start("first", "remove 1", first.promise),
        start("again", "remove 1", first.promise),
        start("other", "remove 2", other.promise),
      ];
    });
    expect(started).toEqual(["first", "other"]);
    expect(await runs[1]).toEqual({ state: "skipped" });
    expect([hook.result.current.busy("remove 1"), hook.result.current.busy("remove 2")]).toEqual([true, true]);

    await act(async () => {
      first.resolve("one");
      await runs[0];
    });
    expect([hook.result.current.busy("remove 1"), hook.result.current.busy("remove 2")]).toEqual([false, true]);
    act(() => void start("after", "remove 1", Promise.resolve("again")));
    expect(started).toEqual(["first", "other", "after"]);
    await act(async () => {
      other.reject(new Error("no"));
      await runs[2];
    });
    expect(hook.result.current.busy("remove 2")).toBe(false);
  });

  it("frees the key of a failed run", async () => {
    const hook = renderHook(() => useAction());
    const outcomes: unknown[] = [];
    await act(async () => {
      outcomes.push(await hook.result.current.run("save", () => Promise.reject(new Error("no"))));
      outcomes.push(await hook.result.current.run("save", async () => "yes"));
    });
    expect(outcomes).toEqual([expect.objectContaining({ state: "failed" }), { state: "done", value: "yes" }]);
  });

  it("still shows the toast of a run whose screen has gone", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const hook = renderHook(() => useAction());
    const answer = deferred<void>();
    let run!: Promise<unknown>;
    act(() => {
      run = hook.result.current.run("save", () => answer.promise, { success: "Guardado" });
    });
    hook.unmount();
    await act(async () => {
      answer.resolve();
      await run;
    });
    expect(toasts).toEqual(["success: Guardado"]);
    expect(errors).not.toHaveBeenCalled();
  });
});
