// The back end as every screen sees it: the client `api` (typed calls live in each
// feature's api.ts), the session, how to read a failed call, the role rules, the
// latest-answer load hook and the shared records.
export { ApiClientError } from "./apiClientError";
export { api, backendClient } from "./backendClient";
export { apiBaseUrl } from "./buildSettings";
export { errorData, errorText, isQuotaExceeded, isStorageDeleteFailed } from "./errorReading";
export type { ApiErrorData } from "./errorReading";
export { refusalText } from "./refusalText";
export { homePathForRole, isPanelRole } from "./roles";
export { AuthProvider, useAuth } from "./session";
export { onSessionChange } from "./sessionChanges";
export type { SessionValue } from "./session";
export { useLatestLoad } from "./useLatestLoad";
export type { LatestLoad } from "./useLatestLoad";
export type * from "./records";
