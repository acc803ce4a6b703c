// The administration pages' calls of the back end. Every answer they read is read here, through its schema, before a
// screen sees it.
import { z } from "zod";
import { api } from "../api";
import { adminPaths as paths, type OrderAction } from "./paths";
import {
  orderListSchema,
  overageBlockSchema,
  planSchema,
  retentionPreviewSchema,
  retentionResultSchema,
  subscriptionResponseSchema,
  userAccountSchema,
  userQuotaSchema,
  type Order,
  type OverageBlock,
  type RetentionDays,
  type SubscriptionResponse,
  type UserQuota,
} from "./types";

export type { OrderAction } from "./paths";

export const listAccounts = () => api.get("/users", { answer: z.array(userAccountSchema) });

export const listPlans = () => api.get("/plans", { answer: z.array(planSchema) });

export interface AccountDetail {
  subscription: SubscriptionResponse;
  quota: UserQuota;
  overages: OverageBlock[];
}

/** The operator's three requests about one account, sent together; any failure fails them all. */
export async function loadAccountDetail(accountId: string): Promise<AccountDetail> {
  const [subscription, quota, overages] = await Promise.all([
    api.get(paths.subscription(accountId), { answer: subscriptionResponseSchema }),
    api.get(paths.quota(accountId), { answer: userQuotaSchema }),
    api.get(paths.overages(accountId), { answer: z.array(overageBlockSchema) }),
  ]);
  return { subscription, quota, overages };
}

export const assignPlan = (accountId: string, planCode: string) =>
  api.patch(paths.subscription(accountId), { planCode });

export const previewRetention = (retentionDays: RetentionDays) =>
  api.post("/events/retention/cleanup", { retentionDays, dryRun: true }, { answer: retentionPreviewSchema });

export const runRetention = (retentionDays: RetentionDays) =>
  api.post("/events/retention/cleanup", { retentionDays, dryRun: false }, { answer: retentionResultSchema });

/** Any answer that is not a list is read as no orders. */
export const listOrders = (): Promise<Order[]> => api.get("/orders", { answer: orderListSchema });

export const changeOrderStatus = (orderId: Order["id"], action: OrderAction) =>
  api.patch(paths.orderAction(orderId, action));
