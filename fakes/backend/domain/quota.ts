import { Store } from "./store.ts";
import type { PlanRecord, SubscriptionRecord, UserRecord } from "./records.ts";

/** The subscription in force, if any: active and not yet expired. */
export function activeSubscription(store: Store, userId: string, now: Date): SubscriptionRecord | null {
  for (const sub of store.subscriptions.values()) {
    if (sub.userId === userId && sub.status === "active" && Date.parse(sub.expiresAt) > now.getTime()) return sub;
  }
  return null;
}

export function activePlan(store: Store, userId: string, now: Date): PlanRecord | null {
  const sub = activeSubscription(store, userId, now);
  return sub ? (store.plans.get(sub.planCode) ?? null) : null;
}

export function isQuotaBypassed(user: UserRecord): boolean {
  return user.role === "superuser" || user.quotaBypassed;
}

/** Photos stored in the account's events. */
export function storedPhotos(store: Store, userId: string): number {
  let count = 0;
  for (const photo of store.photos.values()) {
    if (store.events.get(photo.eventId)?.ownerId === userId) count++;
  }
  return count;
}

export function photosThisMonth(store: Store, userId: string, now: Date): number {
  const month = now.toISOString().slice(0, 7);
  let count = 0;
  for (const photo of store.photos.values()) {
    if (photo.createdAt.slice(0, 7) === month && store.events.get(photo.eventId)?.ownerId === userId) count++;
  }
  return count;
}

export interface QuotaFigures {
  plan: PlanRecord | null;
  current: number;
  planMax: number | null;
  remaining: number;
  exceededBy: number;
  overageBlocks: number;
  overageMonthlyCostCents: number;
  monthlyCurrent: number;
  monthlyLimit: number | null;
}

export function quotaFigures(store: Store, userId: string, now: Date): QuotaFigures {
  const plan = activePlan(store, userId, now);
  const current = storedPhotos(store, userId);
  const planMax = plan ? plan.maxPhotos : null;
  const active = [...store.overageBlocks.values()].filter((b) => b.userId === userId && b.status === "active");
  return {
    plan,
    current,
    planMax,
    remaining: (planMax ?? 0) - current,
    exceededBy: planMax === null ? 0 : Math.max(0, current - planMax),
    overageBlocks: active.length,
    overageMonthlyCostCents: active.reduce((sum, b) => sum + b.priceCentsPerMonth, 0),
    monthlyCurrent: photosThisMonth(store, userId, now),
    monthlyLimit: plan ? plan.monthlyLimit : null,
  };
}

/**
 * Keeps the overage ledger in step with the photos stored: one active block per started block of photos over the
 * plan; blocks no longer needed are released, newest first, and stay in the ledger.
 */
export function syncOverage(store: Store, userId: string, now: Date): void {
  const plan = activePlan(store, userId, now);
  const user = store.users.get(userId);
  const over = plan && user && !isQuotaBypassed(user) ? Math.max(0, storedPhotos(store, userId) - plan.maxPhotos) : 0;
  const wanted = plan && over > 0 ? Math.ceil(over / plan.overageBlockSize) : 0;
  const blocks = [...store.overageBlocks.values()].filter((b) => b.userId === userId);
  const active = blocks.filter((b) => b.status === "active").sort((a, b) => a.blockIndex - b.blockIndex);
  for (let i = active.length - 1; i >= wanted; i--) {
    const block = active[i];
    if (block) block.status = "released";
  }
  let nextIndex = blocks.reduce((max, b) => Math.max(max, b.blockIndex), 0) + 1;
  for (let i = active.length; i < wanted && plan; i++) {
    const id = Store.newId();
    store.overageBlocks.set(id, {
      id,
      userId,
      blockIndex: nextIndex++,
      blockSize: plan.overageBlockSize,
      priceCentsPerMonth: plan.overagePriceCents,
      status: "active",
      createdAt: now.toISOString(),
    });
  }
}
