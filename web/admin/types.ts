// Back-end records that only the administration pages read and send.

export interface Plan {
  code: string;
  name: string;
  maxPhotos: number;
}

export interface SubscriptionPlan extends Plan {
  overageBlockSize: number;
  overagePriceCents: number;
}

export interface SubscriptionSummary {
  planCode: string;
  planName: string;
  expiresAt: string;
}

export interface UserAccount {
  id: string;
  firstName: string;
  lastName: string;
  email: string;
  isActive: boolean;
  whatsappNumber: string;
  createdAt: string;
  subscription: SubscriptionSummary | null;
  /** "admin" for a photographer; buyers and others have no plan. */
  role?: string;
}

export interface Subscription {
  plan: SubscriptionPlan;
  startedAt: string;
  expiresAt: string;
}

export interface SubscriptionResponse {
  subscription: Subscription | null;
}

export interface UserQuota {
  current: number;
  planMax: number | null;
  exceededBy: number;
  overageBlocks: number;
  overageMonthlyCostCents: number;
  monthlyCurrent: number;
  monthlyLimit: number | null;
}

export interface OverageBlock {
  id: string;
  blockIndex: number;
  blockSize: number;
  priceCentsPerMonth: number;
  /** "active"; any other value counts as released. */
  status: string;
  createdAt: string;
}

export type RetentionDays = 30 | 60 | 90 | 180 | 365;

export interface RetentionRequest {
  retentionDays: RetentionDays;
  dryRun: boolean;
}

export interface RetentionPreviewEvent {
  id: string;
  title: string;
  bunnyFolder: string;
  lastActivity: string;
  photos: number;
}

export interface RetentionPreview {
  events: RetentionPreviewEvent[];
}

export interface RetentionResult {
  purged: number;
  photosDeleted: number;
  skipped?: unknown[];
}

export type OrderStatus = "pending" | "completed" | "cancelled";

export interface OrderItem {
  id: string;
  filename: string;
  unitPrice: number;
}

export interface Order {
  id: string;
  user: { firstName: string; lastName: string; email: string };
  whatsappNumber: string;
  event: { title: string };
  items: OrderItem[];
  totalAmount: number;
  createdAt: string;
  /** Any other value is shown as it comes. */
  status: OrderStatus | (string & {});
}
