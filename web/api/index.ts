// The back end as every screen sees it: the client `api` (typed calls live in each
// feature's api.ts), the session, how to read a failed call, the role rules, the
// latest-answer load hooks, the action runner, the shared records with their schemas, and what every
// answer and request path goes through at this edge.
export { fetchOwnQuota } from "./api";
export { ApiClientError } from "./apiClientError";
export { parseAnswer, readAnswer, UNEXPECTED_ANSWER } from "./answerReading";
export type { AnswerSchema } from "./answerReading";
export { amount, count, countOrZero, id, listOrEmpty, textOrEmpty } from "./answerShapes";
export { api, backendClient, currentAccessToken } from "./backendClient";
export { apiBaseUrl } from "./buildSettings";
export { errorData, errorText, isQuotaExceeded, isStorageDeleteFailed } from "./errorReading";
export type { ApiErrorData } from "./errorReading";
export { refusalText } from "./refusalText";
export { apiPath } from "./requestPaths";
export { homePathForRole, isPanelRole } from "./roles";
export { AuthProvider, useAuth } from "./session";
export { onSessionChange } from "./sessionChanges";
export { holdSignInPage, onSessionEnd } from "./sessionEnd";
export type { SessionValue } from "./session";
export { exchangeWithin, TIME_LIMITS } from "./timeLimits";
export type { TimeLimit } from "./timeLimits";
export { useAction } from "./useAction";
export type { ActionOutcome, Actions, ActionToasts, Toast } from "./useAction";
export { useLatestLoad, useLoadedValue } from "./useLatestLoad";
export type { LatestLoad, LoadedValue, LoadedValueOptions } from "./useLatestLoad";
export { useStillHere } from "./useStillHere";
export * from "./records";
