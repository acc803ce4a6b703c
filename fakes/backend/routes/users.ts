import { ok, refusals } from "../http/reply.ts";
import { jsonObject, text } from "../http/fields.ts";
import type { SubscriptionRecord, UserRecord } from "../domain/records.ts";
import { Store } from "../domain/store.ts";
import { activeSubscription, quotaFigures, syncOverage } from "../domain/quota.ts";
import { planView } from "./plans.ts";
import { guardedRoute, param, type BackendRoute, type Ctx } from "./define.ts";

const DAY_MS = 24 * 60 * 60 * 1000;

function accountView(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const sub = activeSubscription(store, user.id, ctx.services.now());
  const plan = sub ? store.plans.get(sub.planCode) : undefined;
  return {
    id: user.id,
    firstName: user.firstName,
    lastName: user.lastName,
    email: user.email,
    role: user.role,
    isActive: user.isActive,
    whatsappNumber: user.whatsappNumber,
    createdAt: user.createdAt,
    subscription: sub
      ? { planCode: sub.planCode, planName: plan?.name ?? sub.planCode, expiresAt: sub.expiresAt }
      : null,
  };
}

function subscriptionView(ctx: Ctx, sub: SubscriptionRecord | null) {
  const plan = sub ? ctx.services.store.plans.get(sub.planCode) : undefined;
  if (!sub || !plan) return null;
  return { id: sub.id, plan: planView(plan), startedAt: sub.startedAt, expiresAt: sub.expiresAt, status: sub.status };
}

/** The operator sees every account but operators; a photographer sees the buyers of their own events. */
function visibleAccounts(ctx: Ctx, viewer: UserRecord): UserRecord[] {
  const { store } = ctx.services;
  const all = [...store.users.values()];
  if (viewer.role === "superuser") return all.filter((u) => u.role !== "superuser");
  const buyers = new Set<string>();
  for (const order of store.orders.values()) {
    if (order.sellerId === viewer.id) buyers.add(order.customerId);
  }
  return all.filter((u) => u.role === "customer" && buyers.has(u.id));
}

function account(ctx: Ctx): UserRecord {
  const user = ctx.services.store.users.get(param(ctx, "id"));
  if (!user || user.role === "superuser") throw refusals.notFound("Usuario");
  return user;
}

/**
 * The same plan extends from the current expiry; another plan ends the current one and starts today. Only
 * photographers have plans: a buyer's account is refused whatever the plan.
 */
function assignPlan(ctx: Ctx) {
  const { store } = ctx.services;
  const user = account(ctx);
  if (user.role !== "admin") throw refusals.badRequest("Solo los fotógrafos tienen plan");
  const planCode = text(jsonObject(ctx.body), "planCode");
  const plan = store.plans.get(planCode);
  if (!plan) throw refusals.badRequest(`Plan desconocido: ${planCode}`, "UNKNOWN_PLAN");
  const now = ctx.services.now();
  const current = activeSubscription(store, user.id, now);
  let sub: SubscriptionRecord;
  if (current && current.planCode === plan.code) {
    current.expiresAt = new Date(Date.parse(current.expiresAt) + plan.periodDays * DAY_MS).toISOString();
    sub = current;
  } else {
    if (current) {
      current.status = "ended";
      current.expiresAt = now.toISOString();
    }
    sub = {
      id: Store.newId(),
      userId: user.id,
      planCode: plan.code,
      startedAt: now.toISOString(),
      expiresAt: new Date(now.getTime() + plan.periodDays * DAY_MS).toISOString(),
      status: "active",
    };
    store.subscriptions.set(sub.id, sub);
  }
  syncOverage(store, user.id, now);
  return ok({ subscription: subscriptionView(ctx, sub) });
}

export const userRoutes: BackendRoute[] = [
  guardedRoute("GET", "/api/users", "panel", (ctx, viewer) =>
    ok(
      visibleAccounts(ctx, viewer)
        .sort((a, b) => b.createdAt.localeCompare(a.createdAt))
        .map((u) => accountView(ctx, u)),
    ),
  ),
  guardedRoute("GET", "/api/users/{id}/subscription", "operator", (ctx) => {
    const user = account(ctx);
    return ok({
      subscription: subscriptionView(ctx, activeSubscription(ctx.services.store, user.id, ctx.services.now())),
    });
  }),
  guardedRoute("GET", "/api/users/{id}/quota", "operator", (ctx) => {
    const user = account(ctx);
    const q = quotaFigures(ctx.services.store, user.id, ctx.services.now());
    return ok({
      current: q.current,
      planMax: q.planMax,
      exceededBy: q.exceededBy,
      overageBlocks: q.overageBlocks,
      overageMonthlyCostCents: q.overageMonthlyCostCents,
      monthlyCurrent: q.monthlyCurrent,
      monthlyLimit: q.monthlyLimit,
    });
  }),
  guardedRoute("GET", "/api/users/{id}/overages", "operator", (ctx) => {
    const user = account(ctx);
    return ok(
      [...ctx.services.store.overageBlocks.values()]
        .filter((b) => b.userId === user.id)
        .sort((a, b) => a.blockIndex - b.blockIndex)
        .map((b) => ({
          id: b.id,
          blockIndex: b.blockIndex,
          blockSize: b.blockSize,
          priceCentsPerMonth: b.priceCentsPerMonth,
          status: b.status,
          createdAt: b.createdAt,
        })),
    );
  }),
  guardedRoute("PATCH", "/api/users/{id}/subscription", "operator", (ctx) => assignPlan(ctx)),
];
