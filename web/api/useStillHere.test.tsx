// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { useStillHere } from "./useStillHere";

afterEach(() => window.history.replaceState(null, "", "/"));

describe("useStillHere", () => {
  it.each<[string, (unmount: () => void) => void, boolean]>([
    ["the user stayed", () => undefined, true],
    ["the user went to another page", () => window.history.pushState(null, "", "/elsewhere"), false],
    [
      "the user went and came back",
      () => {
        window.history.pushState(null, "", "/elsewhere");
        window.history.pushState(null, "", "/");
      },
      true,
    ],
    ["the screen has gone", (unmount) => unmount(), false],
  ])("%s", (_case, meanwhile, stillHere) => {
    const hook = renderHook(() => useStillHere());
    let check!: () => boolean;
    act(() => {
      check = hook.result.current();
    });
    meanwhile(hook.unmount);
    expect(check()).toBe(stillHere);
  });
});
