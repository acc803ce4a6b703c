import { beforeEach, describe, expect, it, vi } from "vitest";

const session = vi.hoisted(() => ({ listeners: [] as Array<() => void> }));
const load = vi.hoisted(() => vi.fn());

vi.mock("../api", () => ({
  onSessionChange: (listener: () => void) => {
    session.listeners.push(listener);
    return () => undefined;
  },
}));
vi.mock("./api", () => ({ fetchStorageSettings: load }));

const { getSettings } = await import("./storageSettings");

describe("the page's storage settings", () => {
  beforeEach(() => {
    load.mockReset();
  });

  it("are asked for again once another account signs in or the photographer signs out", async () => {
    load.mockResolvedValueOnce({ bunnyStorageZone: "zona-a" }).mockResolvedValueOnce({ bunnyStorageZone: "zona-b" });
    expect(await getSettings()).toEqual({ bunnyStorageZone: "zona-a" });
    expect(await getSettings()).toEqual({ bunnyStorageZone: "zona-a" });
    for (const listener of session.listeners) listener();
    expect(await getSettings()).toEqual({ bunnyStorageZone: "zona-b" });
    expect(load).toHaveBeenCalledTimes(2);
  });
});
