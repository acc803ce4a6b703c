import { describe, expect, it, vi } from "vitest";
import { setSessionToken } from "./backendClient";
import { onSessionChange } from "./sessionChanges";

describe("session changes", () => {
  it("are told at every sign-in and sign-out until the listener stops", () => {
    const listener = vi.fn();
    const stop = onSessionChange(listener);
    setSessionToken("at_1");
    setSessionToken(null);
    stop();
    setSessionToken("at_2");
    expect(listener).toHaveBeenCalledTimes(2);
  });
});
