/** The fake's own records. Wire forms are built from them by each resource's view functions. */

export type Role = "admin" | "superuser" | "customer";
export type EventStatus = "processing" | "ready" | "published" | "archived";
export type PriceMode = "public" | "on_request";
export type OrderStatus = "pending" | "completed" | "cancelled";
/** "discarded": the job was cancelled before it ran; the photo keeps whatever numbers it had. */
export type OcrState = "pending" | "processing" | "done" | "failed" | "discarded";

export const WATERMARK_POSITIONS = ["top-left", "top-right", "center", "bottom-left", "bottom-right", "tile"] as const;
export const WATERMARK_REPETITIONS = ["single", "tiled"] as const;
export type WatermarkPosition = (typeof WATERMARK_POSITIONS)[number];
export type WatermarkRepetition = (typeof WATERMARK_REPETITIONS)[number];

export interface WatermarkRecord {
  imageId: string | null;
  opacity: number;
  size: number;
  gap: number;
  position: WatermarkPosition;
  repetition: WatermarkRepetition;
}

export interface UserRecord {
  id: string;
  email: string;
  /** null: the account cannot sign in. */
  password: string | null;
  role: Role;
  firstName: string;
  lastName: string;
  isActive: boolean;
  whatsappNumber: string;
  createdAt: string;
  /** The quota does not apply (the operator, or a photographer the platform exempts). */
  quotaBypassed: boolean;
  watermark: WatermarkRecord;
}

export interface PlanRecord {
  code: string;
  name: string;
  maxPhotos: number;
  overageBlockSize: number;
  overagePriceCents: number;
  priceCentsPerMonth: number;
  monthlyLimit: number | null;
  periodDays: number;
}

export interface SubscriptionRecord {
  id: string;
  userId: string;
  planCode: string;
  startedAt: string;
  expiresAt: string;
  status: "active" | "ended";
}

export interface OverageBlockRecord {
  id: string;
  userId: string;
  blockIndex: number;
  blockSize: number;
  priceCentsPerMonth: number;
  status: "active" | "released";
  createdAt: string;
}

export interface DigitBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface DorsalConfig {
  expected_digits: number;
  plantillas: Record<string, number[][][]>;
  referencias: { filename: string; numero: string; box: DigitBox }[];
}

export interface EventRecord {
  id: string;
  ownerId: string;
  title: string;
  location: string;
  /** "YYYY-MM-DD". */
  dateStart: string;
  dateEnd: string;
  status: EventStatus;
  priceMode: PriceMode;
  bunnyFolder: string;
  coverImageId: string | null;
  createdAt: string;
  updatedAt: string;
  archivedAt: string | null;
  purgedAt: string | null;
  /** Simulates a storage zone that refuses to remove this event's files. */
  storageDeleteFails: boolean;
  dorsalConfig: DorsalConfig | null;
}

export interface AlbumRecord {
  id: string;
  eventId: string;
  title: string;
  folder: string;
  createdAt: string;
}

export interface PhotoRecord {
  id: string;
  eventId: string;
  albumId: string;
  filename: string;
  originalFilename: string | null;
  dorsalNumbers: string[];
  /** null: never sent to recognition. */
  ocrStatus: OcrState | null;
  createdAt: string;
}

export interface DiscountTier {
  minQty: number;
  discountPct: number;
}

export interface PricingRuleRecord {
  id: string;
  ownerId: string;
  eventId: string | null;
  basePrice: number;
  tiers: DiscountTier[];
  isActive: boolean;
  createdAt: string;
  updatedAt: string;
}

export interface OrderItemRecord {
  id: string;
  photoId: string;
  filename: string;
  unitPrice: number;
}

export interface OrderRecord {
  id: string;
  customerId: string;
  /** The photographer who sells it; kept so the order stays theirs after the event is gone. */
  sellerId: string;
  eventId: string;
  /** Kept so an order still names its event after the event is gone. */
  eventTitle: string;
  items: OrderItemRecord[];
  totalAmount: number;
  status: OrderStatus;
  createdAt: string;
  whatsappNumber: string;
}

export interface MediaRecord {
  id: string;
  filename: string;
  contentType: string;
  bytes: Buffer;
}
