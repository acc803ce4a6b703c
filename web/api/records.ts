// Records of the back-end service as the interface reads and sends them.
// Keys are the service's JSON keys; fields the interface never reads are left out.

export type Role = "admin" | "superuser" | "customer" | (string & {});

export interface ApiErrorBody {
  error?: string;
  message?: string;
  code?: string;
}

export interface SessionUser {
  role: Role;
  email: string;
  [key: string]: unknown;
}

export interface LoginResponse {
  accessToken: string;
  refreshToken?: string;
  user: SessionUser;
}

export interface RefreshResponse {
  accessToken?: string;
  refreshToken?: string;
}

export interface MeResponse {
  user?: SessionUser;
}

export interface OwnQuota {
  bypassed?: boolean;
  plan?: { name: string } | null;
  remaining?: number;
  current?: number;
  planMax?: number;
  overageBlocks?: number;
  overageMonthlyCostCents?: number;
}

export interface Plan {
  code: string;
  name: string;
  maxPhotos: number;
}

export interface SubscriptionPlan extends Plan {
  overageBlockSize: number;
  overagePriceCents: number;
}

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

export interface Album {
  id: string;
  title: string;
  folder: string;
  photoCount?: number;
}

export interface CreateAlbumRequest {
  eventId: string;
  title: string;
  folder: string;
}

export interface AlbumPhoto {
  id: string;
  filename: string;
  originalFilename: string | null;
  thumbUrl: string;
  dorsalNumbers: Array<string | number>;
}

export interface AlbumPhotoPage {
  data: AlbumPhoto[];
  meta: { total: number; page: number; totalPages: number };
}

export interface BulkPhotoEntry {
  filename: string;
  originalFilename: string;
}

export interface BulkPhotoRegistration {
  eventId: string;
  albumTitle: string;
  albumFolder: string;
  photos: BulkPhotoEntry[];
  detectDorsals: boolean;
}

export interface OcrPhotoStatus {
  dorsalNumbers: Array<string | number>;
  ocrStatus?: string;
}

export interface OcrStatus {
  complete: boolean;
  total: number;
  done: number;
  failed: number;
  processing: number;
  pending: number;
  photos?: OcrPhotoStatus[];
}

export interface OcrDiscardResult {
  discarded: number;
}

export interface OcrRetryResult {
  pending: number;
  recovered: number;
}

/** A digit cell: 32 rows of grey levels 0 to 255, all rows as long as the cell is wide. */
export type DigitCell = number[][];

export interface PlateBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface DorsalReference {
  filename: string;
  numero: string;
  box: PlateBox;
}

export interface DorsalConfig {
  expected_digits?: number;
  plantillas: Partial<Record<"0" | "1" | "2" | "3" | "4" | "5" | "6" | "7" | "8" | "9", DigitCell[]>>;
  referencias: DorsalReference[];
}

export interface DorsalConfigResponse {
  config: DorsalConfig | null;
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
  tiers: DiscountTier[];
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

export interface StorageSettings {
  bunnyStorageZone: string;
  bunnyStoragePassword: string;
  bunnyStorageEndpoint: string;
  whatsappNumber: string;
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
  user: { firstName: string; lastName: string; email: string; whatsappNumber: string };
  event: { title: string };
  items: OrderItem[];
  totalAmount: number;
  createdAt: string;
  status: OrderStatus;
}
