// Back-end records that only the event workspace reads and sends.

export type EventStatus = "processing" | "ready" | "published" | "archived";
export type PriceMode = "public" | "on_request";

export interface Event {
  id: string;
  title: string;
  location: string;
  dateStart: string;
  dateEnd: string;
  photoCount?: number;
  status: EventStatus;
  /** Detail answer only; absent counts as "public". */
  priceMode?: PriceMode;
  /** Detail answer only. */
  coverUrl?: string | null;
  /** Detail answer only. */
  bunnyFolder?: string;
}

export interface EventListResponse {
  data: Event[];
}

export interface CreateEventRequest {
  title: string;
  location: string;
  dateStart: string;
  dateEnd: string;
  bunnyFolder: string;
  priceMode: PriceMode;
}

export interface CreateEventResponse {
  event: { id: string };
}

export interface UpdateEventRequest {
  title: string;
  location: string;
  dateStart: string;
  dateEnd: string;
  priceMode: PriceMode;
}

export interface CreateAlbumRequest {
  eventId: string;
  title: string;
  folder: string;
}

export interface OcrDiscardResult {
  discarded: number;
}

export interface OcrRetryResult {
  pending: number;
  recovered: number;
}

export interface DiscountTier {
  minQty: number;
  discountPct: number;
}

export interface PricingRule {
  id: string;
  eventId: string | null;
  basePrice: number;
  tiers: DiscountTier[];
  isActive: boolean;
}

export interface EffectivePrice {
  basePrice: number;
  /** Null or absent when the price has no discounts. */
  tiers?: DiscountTier[] | null;
}

export interface DefaultPricing {
  effective: EffectivePrice | null;
  own: PricingRule | null;
}

export interface ManagedPricingEntry {
  id: string;
  rule: PricingRule | null;
  effective: EffectivePrice | null;
}

export interface ManagedPricing {
  events: ManagedPricingEntry[];
}

export interface CreatePricingRuleRequest {
  eventId: string | null;
  basePrice: number;
  tiers: DiscountTier[];
  isActive: boolean;
}

export interface UpdatePricingRuleRequest {
  basePrice: number;
  tiers: DiscountTier[];
  isActive: boolean;
}

export type WatermarkPosition = "top-left" | "top-right" | "center" | "bottom-left" | "bottom-right" | "tile";
export type WatermarkRepetition = "single" | "tiled";

export interface WatermarkSettings {
  watermarkImageUrl: string | null;
  watermarkOpacity: number;
  watermarkSize: number;
  watermarkGap: number;
  watermarkPosition: WatermarkPosition;
  watermarkRepetition: WatermarkRepetition;
}

export type WatermarkUpdateRequest = Omit<WatermarkSettings, "watermarkImageUrl">;
