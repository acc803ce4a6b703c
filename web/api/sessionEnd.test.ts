import { beforeEach, describe, expect, it, vi } from "vitest";
import { loadPage } from "./pageLoad";
import { endSession, holdSignInPage, onSessionEnd } from "./sessionEnd";

vi.mock("./pageLoad", () => ({ loadPage: vi.fn() }));

describe("a session that ends", () => {
  beforeEach(() => vi.mocked(loadPage).mockClear());

  it("goes to sign-in at once when nothing holds the page", () => {
    endSession();
    expect(loadPage).toHaveBeenCalledWith("/login");
  });

  it("while held, tells the listeners and goes to sign-in only at the last release", () => {
    const heard = vi.fn();
    const stop = onSessionEnd(heard);
    const first = holdSignInPage();
    const second = holdSignInPage();
    endSession();
    expect(heard).toHaveBeenCalledTimes(1);
    first();
    first();
    expect(loadPage).not.toHaveBeenCalled();
    second();
    expect(loadPage).toHaveBeenCalledTimes(1);
    stop();
  });

  it("a hold released without an ending goes nowhere", () => {
    holdSignInPage()();
    expect(loadPage).not.toHaveBeenCalled();
  });
});
