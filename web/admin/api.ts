// The administration pages' calls of the back end. Identifiers come from earlier answers and go into
// the paths as they are.
import { api } from "../api";
import type {
  Order,
  OverageBlock,
  Plan,
  RetentionDays,
  RetentionPreview,
  RetentionRequest,
  RetentionResult,
  SubscriptionResponse,
  UserAccount,
  UserQuota,
} from "./types";

export const listAccounts = () => api.get<UserAccount[]>("/users");

export const listPlans = () => api.get<Plan[]>("/plans");

export interface AccountDetail {
  subscription: SubscriptionResponse;
  quota: UserQuota;
  overages: OverageBlock[];
}

/** The operator's three requests about one account, sent together; any failure fails them all. */
export async function loadAccountDetail(accountId: string): Promise<AccountDetail> {
  const [subscription, quota, overages] = await Promise.all([
    api.get<SubscriptionResponse>(`/users/${accountId}/subscription`),
    api.get<UserQuota>(`/users/${accountId}/quota`),
    api.get<OverageBlock[]>(`/users/${accountId}/overages`),
  ]);
  return { subscription, quota, overages };
}

export const assignPlan = (accountId: string, planCode: string) =>
  api.patch<unknown>(`/users/${accountId}/subscription`, { planCode });

const retentionCleanup = <Answer>(request: RetentionRequest) => api.post<Answer>("/events/retention/cleanup", request);

export const previewRetention = (retentionDays: RetentionDays) => retentionCleanup<RetentionPreview>({ retentionDays, dryRun: true });

export const runRetention = (retentionDays: RetentionDays) => retentionCleanup<RetentionResult>({ retentionDays, dryRun: false });

/** Any answer that is not a list is handed on as it came; the page counts it as no orders. */
export const listOrders = () => api.get<unknown>("/orders");

export type OrderAction = "complete" | "cancel";

export const changeOrderStatus = (orderId: Order["id"], action: OrderAction) => api.patch<unknown>(`/orders/${orderId}/${action}`);
