// Back-end records that only the administration pages read and send. What they read is the
// output of the schema each answer goes through at this feature's edge (api.ts).
import { z } from "zod";
import { amount, count, id, listOrEmpty, textOrEmpty } from "../api";

export const planSchema = z.object({ code: z.string(), name: z.string(), maxPhotos: count });
export type Plan = z.output<typeof planSchema>;

const subscriptionPlanSchema = planSchema.extend({ overageBlockSize: count, overagePriceCents: count });
export type SubscriptionPlan = z.output<typeof subscriptionPlanSchema>;

const subscriptionSummarySchema = z.object({ planCode: z.string(), planName: z.string(), expiresAt: z.string() });
export type SubscriptionSummary = z.output<typeof subscriptionSummarySchema>;

/** Names and the WhatsApp number may be empty, and a missing one is the empty one. */
export const userAccountSchema = z.object({
  id,
  firstName: textOrEmpty,
  lastName: textOrEmpty,
  email: z.string(),
  isActive: z.boolean(),
  whatsappNumber: textOrEmpty,
  createdAt: z.string(),
  subscription: subscriptionSummarySchema.nullable(),
  /** "admin" for a photographer; buyers and others have no plan. */
  role: z.string().optional(),
});
export type UserAccount = z.output<typeof userAccountSchema>;

const subscriptionSchema = z.object({ plan: subscriptionPlanSchema, startedAt: z.string(), expiresAt: z.string() });
export type Subscription = z.output<typeof subscriptionSchema>;

export const subscriptionResponseSchema = z.object({ subscription: subscriptionSchema.nullable() });
export type SubscriptionResponse = z.output<typeof subscriptionResponseSchema>;

export const userQuotaSchema = z.object({
  current: count,
  /** null: no plan. */
  planMax: count.nullable(),
  exceededBy: count,
  overageBlocks: count,
  overageMonthlyCostCents: count,
  monthlyCurrent: count,
  /** null: no monthly limit. */
  monthlyLimit: count.nullable(),
});
export type UserQuota = z.output<typeof userQuotaSchema>;

export const overageBlockSchema = z.object({
  id,
  blockIndex: count,
  blockSize: count,
  priceCentsPerMonth: count,
  /** "active"; any other value counts as released. */
  status: z.string(),
  createdAt: z.string(),
});
export type OverageBlock = z.output<typeof overageBlockSchema>;

export type RetentionDays = 30 | 60 | 90 | 180 | 365;

export interface RetentionRequest {
  retentionDays: RetentionDays;
  dryRun: boolean;
}

const retentionPreviewEventSchema = z.object({
  id,
  title: z.string(),
  bunnyFolder: z.string(),
  lastActivity: z.string(),
  photos: count,
});
export type RetentionPreviewEvent = z.output<typeof retentionPreviewEventSchema>;

export const retentionPreviewSchema = z.object({ events: z.array(retentionPreviewEventSchema) });
export type RetentionPreview = z.output<typeof retentionPreviewSchema>;

/** Only the length of `skipped` is used; it may be absent, and anything but a list reads as absent: none skipped. */
export const retentionResultSchema = z.object({
  purged: count,
  photosDeleted: count,
  skipped: z.array(z.unknown()).optional().catch(undefined),
});
export type RetentionResult = z.output<typeof retentionResultSchema>;

export type OrderStatus = "pending" | "completed" | "cancelled";

const orderItemSchema = z.object({ id, filename: z.string(), unitPrice: amount });
export type OrderItem = z.output<typeof orderItemSchema>;

/**
 * An order. The buyer's names, the WhatsApp number and the event's title may be empty (a missing one is the empty
 * one); an order without its list of items has none. Amounts are numbers in currency units.
 */
const orderSchema = z.object({
  id,
  user: z.object({ firstName: textOrEmpty, lastName: textOrEmpty, email: z.string() }),
  whatsappNumber: textOrEmpty,
  event: z.object({ title: textOrEmpty }),
  items: listOrEmpty(orderItemSchema),
  totalAmount: amount,
  /** A missing date shows as nothing. */
  createdAt: textOrEmpty,
  /** Any other value than the three is shown as it comes. */
  status: z.string(),
});
export type Order = z.output<typeof orderSchema>;

/** An answer that is not a list counts as no orders. */
export const orderListSchema = listOrEmpty(orderSchema);
