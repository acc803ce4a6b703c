import { describe, expect, it } from "vitest";
import type { StorageSettings } from "../api";
import { DEFAULT_STORAGE_ENDPOINT, hasStorageZone, storageZoneAccess } from "./storageAccess";

const settings = (zone: string, password: string, endpoint: string): StorageSettings => ({
  bunnyStorageZone: zone,
  bunnyStoragePassword: password,
  bunnyStorageEndpoint: endpoint,
  whatsappNumber: "",
});

describe("storage zone access", () => {
  it.each<[string, StorageSettings | undefined, boolean]>([
    ["no settings", undefined, false],
    ["no zone", settings("", "pw", "http://s"), false],
    ["no password", settings("zone", "", "http://s"), false],
    ["zone and password", settings("zone", "pw", ""), true],
  ])("%s: usable %s", (_name, given, usable) => {
    expect(hasStorageZone(given)).toBe(usable);
  });

  it.each([
    ["its own endpoint", "http://s", "http://s"],
    ["the service's default when none is named", "", DEFAULT_STORAGE_ENDPOINT],
  ])("%s", (_name, endpoint, used) => {
    expect(storageZoneAccess(settings("zone", "pw", endpoint))).toEqual({
      bunnyZone: "zone",
      bunnyPassword: "pw",
      bunnyEndpoint: used,
    });
  });
});
