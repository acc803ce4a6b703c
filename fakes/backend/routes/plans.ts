import { ok } from "../http/reply.ts";
import type { PlanRecord } from "../domain/records.ts";
import { isQuotaBypassed, quotaFigures } from "../domain/quota.ts";
import { guardedRoute, type BackendRoute } from "./define.ts";

export function planView(plan: PlanRecord) {
  return {
    code: plan.code,
    name: plan.name,
    maxPhotos: plan.maxPhotos,
    overageBlockSize: plan.overageBlockSize,
    overagePriceCents: plan.overagePriceCents,
    priceCentsPerMonth: plan.priceCentsPerMonth,
    monthlyLimit: plan.monthlyLimit,
  };
}

export const planRoutes: BackendRoute[] = [
  guardedRoute("GET", "/api/plans/quota/me", "panel", (ctx, user) => {
    const q = quotaFigures(ctx.services.store, user.id, ctx.services.now());
    return ok({
      bypassed: isQuotaBypassed(user),
      plan: q.plan ? { code: q.plan.code, name: q.plan.name } : null,
      remaining: q.remaining,
      current: q.current,
      planMax: q.planMax ?? 0,
      overageBlocks: q.overageBlocks,
      overageMonthlyCostCents: q.overageMonthlyCostCents,
      monthlyCurrent: q.monthlyCurrent,
      monthlyLimit: q.monthlyLimit,
    });
  }),
  guardedRoute("GET", "/api/plans", "panel", (ctx) => ok([...ctx.services.store.plans.values()].map(planView))),
];
