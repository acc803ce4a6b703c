import { onSessionChange } from "../api";
import { fetchStorageSettings } from "./api";
import { createSettingsCache } from "./settingsCache";

// One slot for the whole page, shared by every wizard and photo viewer. Another account may
// be given another storage zone: signing in or out forgets the answer.
const settingsCache = createSettingsCache(fetchStorageSettings);
onSessionChange(() => settingsCache.clear());

/** The storage settings, asked once per page (and per account); nothing when they cannot be read. */
export function getSettings() {
  return settingsCache.get();
}
