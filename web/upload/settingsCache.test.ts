import { describe, expect, it, vi } from "vitest";
import { deferred } from "../testing/fetchStub";
import { createSettingsCache } from "./settingsCache";

describe("the settings cache", () => {
  it("shares one request among callers and serves its answer for the page's life", async () => {
    const load = vi.fn(() => Promise.resolve("settings A"));
    const cache = createSettingsCache(load);
    const [a, b] = [cache.get(), cache.get()];
    expect(await a).toBe("settings A");
    expect(await b).toBe("settings A");
    expect(await cache.get()).toBe("settings A");
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("yields nothing for a failure and asks again on the next call", async () => {
    const load = vi
      .fn<() => Promise<string>>()
      .mockRejectedValueOnce(new Error("HTTP 500"))
      .mockResolvedValue("settings A");
    const cache = createSettingsCache(load);
    expect(await cache.get()).toBeUndefined();
    expect(await cache.get()).toBe("settings A");
    expect(load).toHaveBeenCalledTimes(2);
  });

  it("forgets the answer when cleared, also one still on its way", async () => {
    const first = deferred<string>();
    const load = vi.fn<() => Promise<string>>().mockReturnValueOnce(first.promise).mockResolvedValue("account B");
    const cache = createSettingsCache(load);
    const waiting = cache.get();
    cache.clear();
    first.resolve("account A");
    expect(await waiting).toBe("account A");
    expect(await cache.get()).toBe("account B");
  });

  it("keeps a later request when an earlier, cleared one fails", async () => {
    const first = deferred<string>();
    const load = vi.fn<() => Promise<string>>().mockReturnValueOnce(first.promise).mockResolvedValue("account B");
    const cache = createSettingsCache(load);
    void cache.get();
    cache.clear();
    const second = cache.get();
    first.reject(new Error("HTTP 500"));
    expect(await second).toBe("account B");
    expect(await cache.get()).toBe("account B");
    expect(load).toHaveBeenCalledTimes(2);
  });
});
