// Back-end records that only the event workspace reads and sends. What it reads is the output of the schema each
// answer goes through at this feature's edge (api.ts); what it sends is typed by hand. The service's own names stop
// here and in api.ts: inside, an event's storage folder is its `folder`, and a bib configuration reads in English.
import { z } from "zod";
import { amount, count, countOrZero, id, listOrEmpty, textOrEmpty } from "../api";

export type EventStatus = "processing" | "ready" | "published" | "archived";
export type PriceMode = "public" | "on_request";

/**
 * An event. A missing date shows as nothing; a missing photo count as 0. Only the detail answer has the price mode
 * (anything but "on_request" is "public"), the cover and the folder; in a list answer they take their defaults.
 */
export const eventSchema = z
  .object({
    id,
    title: z.string(),
    location: z.string(),
    dateStart: textOrEmpty,
    dateEnd: textOrEmpty,
    photoCount: countOrZero,
    /** A status this interface does not know is shown as it stands. */
    status: z.string(),
    priceMode: z.enum(["public", "on_request"]).catch("public"),
    /** Absent, null or empty: no cover. */
    coverUrl: z.string().nullable().catch(null),
    /** The event's folder in the storage zone; absent counts as the empty text. */
    bunnyFolder: textOrEmpty,
  })
  .transform(({ bunnyFolder, ...event }) => ({ ...event, folder: bunnyFolder }));
export type Event = z.output<typeof eventSchema>;

export const eventListResponseSchema = z.object({ data: z.array(eventSchema) });
export type EventListResponse = z.output<typeof eventListResponseSchema>;

/** A new event as the workspace fills it; `folder` is sent as the service's `bunnyFolder`. */
export interface NewEvent {
  title: string;
  location: string;
  dateStart: string;
  dateEnd: string;
  folder: string;
  priceMode: PriceMode;
}

export const createEventResponseSchema = z.object({ event: z.object({ id }) });
export type CreateEventResponse = z.output<typeof createEventResponseSchema>;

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

/**
 * What the bib card reads of the event's bib configuration: the bib length, 3 when absent, and the number of each
 * reference plate, none when absent.
 */
export const bibConfigSchema = z
  .object({ expected_digits: z.number().int().catch(3), referencias: listOrEmpty(z.object({ numero: z.string() })) })
  .transform((config) => ({
    bibLength: config.expected_digits,
    plates: config.referencias.map((plate) => plate.numero),
  }));
export type BibConfig = z.output<typeof bibConfigSchema>;

/** The event's bib configuration; null: none yet. */
export const bibConfigResponseSchema = z.object({ config: bibConfigSchema.nullable() });

export const recognitionDiscardSchema = z.object({ discarded: count });
export type RecognitionDiscard = z.output<typeof recognitionDiscardSchema>;

export const recognitionRetrySchema = z.object({ pending: count, recovered: count });
export type RecognitionRetry = z.output<typeof recognitionRetrySchema>;

const discountTierSchema = z.object({ minQty: count, discountPct: count });
export type DiscountTier = z.output<typeof discountTierSchema>;

/** A rule without tiers has none. */
const pricingRuleSchema = z.object({
  id,
  eventId: z.string().nullable(),
  basePrice: amount,
  tiers: listOrEmpty(discountTierSchema),
  isActive: z.boolean(),
});
export type PricingRule = z.output<typeof pricingRuleSchema>;

const effectivePriceSchema = z.object({ basePrice: amount, tiers: listOrEmpty(discountTierSchema) });
export type EffectivePrice = z.output<typeof effectivePriceSchema>;

export const defaultPricingSchema = z.object({
  effective: effectivePriceSchema.nullable(),
  own: pricingRuleSchema.nullable(),
});
export type DefaultPricing = z.output<typeof defaultPricingSchema>;

const managedPricingEntrySchema = z.object({
  id,
  rule: pricingRuleSchema.nullable(),
  effective: effectivePriceSchema.nullable(),
});
export type ManagedPricingEntry = z.output<typeof managedPricingEntrySchema>;

export const managedPricingSchema = z.object({ events: z.array(managedPricingEntrySchema) });
export type ManagedPricing = z.output<typeof managedPricingSchema>;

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

const WATERMARK_POSITIONS = ["top-left", "top-right", "center", "bottom-left", "bottom-right", "tile"] as const;
export type WatermarkPosition = (typeof WATERMARK_POSITIONS)[number];
export type WatermarkRepetition = "single" | "tiled";

/**
 * Every answer that carries it carries all six keys: it replaces the page's whole record. A stored size or gap that
 * is not a number is kept as it came: the label shows it, the preview takes its default.
 */
export const watermarkSettingsSchema = z.object({
  watermarkImageUrl: z.string().nullable(),
  watermarkOpacity: z.number(),
  watermarkSize: z.union([z.number(), z.string()]),
  watermarkGap: z.union([z.number(), z.string()]),
  watermarkPosition: z.enum(WATERMARK_POSITIONS),
  watermarkRepetition: z.enum(["single", "tiled"]),
});
export type WatermarkSettings = z.output<typeof watermarkSettingsSchema>;

export type WatermarkUpdateRequest = Omit<WatermarkSettings, "watermarkImageUrl">;
