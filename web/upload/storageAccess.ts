import type { StorageSettings } from "../api";
import type { StorageZoneAccess } from "../host";

/** The storage service's own API address, for a back end that names none. */
export const DEFAULT_STORAGE_ENDPOINT = "https://storage.bunnycdn.com";

/** Settings that name a storage zone and its password; without both nothing can be stored. */
export function hasStorageZone(settings: StorageSettings | undefined): settings is StorageSettings {
  return Boolean(settings?.bunnyStorageZone && settings.bunnyStoragePassword);
}

/** The fields every upload and rotation carries. */
export function storageZoneAccess(settings: StorageSettings): StorageZoneAccess {
  return {
    bunnyZone: settings.bunnyStorageZone,
    bunnyPassword: settings.bunnyStoragePassword,
    bunnyEndpoint: settings.bunnyStorageEndpoint || DEFAULT_STORAGE_ENDPOINT,
  };
}
