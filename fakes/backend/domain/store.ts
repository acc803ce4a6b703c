import { randomUUID } from "node:crypto";
import type {
  AlbumRecord,
  EventRecord,
  MediaRecord,
  OrderRecord,
  OverageBlockRecord,
  PhotoRecord,
  PlanRecord,
  PricingRuleRecord,
  SubscriptionRecord,
  UserRecord,
} from "./records.ts";

/** Every business record of the fake, in memory. Maps keep insertion order, which is the answer order. */
export class Store {
  readonly users = new Map<string, UserRecord>();
  readonly plans = new Map<string, PlanRecord>();
  readonly subscriptions = new Map<string, SubscriptionRecord>();
  readonly overageBlocks = new Map<string, OverageBlockRecord>();
  readonly events = new Map<string, EventRecord>();
  readonly albums = new Map<string, AlbumRecord>();
  readonly photos = new Map<string, PhotoRecord>();
  readonly pricingRules = new Map<string, PricingRuleRecord>();
  readonly orders = new Map<string, OrderRecord>();
  readonly media = new Map<string, MediaRecord>();

  clear(): void {
    for (const map of [
      this.users,
      this.plans,
      this.subscriptions,
      this.overageBlocks,
      this.events,
      this.albums,
      this.photos,
      this.pricingRules,
      this.orders,
      this.media,
    ])
      map.clear();
  }

  static newId(): string {
    return randomUUID();
  }

  userByEmail(email: string): UserRecord | undefined {
    const wanted = email.trim().toLowerCase();
    for (const user of this.users.values()) if (user.email.toLowerCase() === wanted) return user;
    return undefined;
  }

  albumsOf(eventId: string): AlbumRecord[] {
    return [...this.albums.values()].filter((a) => a.eventId === eventId);
  }

  photosOfEvent(eventId: string): PhotoRecord[] {
    return [...this.photos.values()].filter((p) => p.eventId === eventId);
  }

  photosOfAlbum(albumId: string): PhotoRecord[] {
    return [...this.photos.values()].filter((p) => p.albumId === albumId);
  }

  /** Photos bought in an order that is not cancelled may not be removed. */
  isPhotoBought(photoId: string): boolean {
    for (const order of this.orders.values()) {
      if (order.status !== "cancelled" && order.items.some((i) => i.photoId === photoId)) return true;
    }
    return false;
  }

  deletePhoto(photoId: string): void {
    this.photos.delete(photoId);
  }
}
