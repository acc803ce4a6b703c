import type { StorageZoneAccess } from "./photoUpload";

export interface StorageSettings {
  bunnyStorageZone: string;
  bunnyStoragePassword: string;
  bunnyStorageEndpoint: string;
  whatsappNumber?: string;
}

/** The storage service's own API address, for a back end that names none. */
export const DEFAULT_STORAGE_ENDPOINT = "https://storage.bunnycdn.com";

/** The fields every upload and rotation carries; null when the zone or its password is missing. */
export function storageZoneAccess(settings: StorageSettings | undefined): StorageZoneAccess | null {
  if (!settings?.bunnyStorageZone || !settings.bunnyStoragePassword) return null;
  return {
    bunnyZone: settings.bunnyStorageZone,
    bunnyPassword: settings.bunnyStoragePassword,
    bunnyEndpoint: settings.bunnyStorageEndpoint || DEFAULT_STORAGE_ENDPOINT,
  };
}
