import { refusals } from "../http/reply.ts";
import type { AlbumRecord, EventRecord, PhotoRecord, PricingRuleRecord, UserRecord } from "./records.ts";
import type { Store } from "./store.ts";

/** A photographer manages the events of their account; the operator manages every event. */
export function canManage(user: UserRecord, event: EventRecord): boolean {
  return user.role === "superuser" || event.ownerId === user.id;
}

/** Another account's event answers 404, as if it did not exist, so identifiers cannot be probed. */
export function managedEvent(store: Store, user: UserRecord, id: string): EventRecord {
  const event = store.events.get(id);
  if (!event || !canManage(user, event)) throw refusals.notFound("Evento");
  return event;
}

export function managedAlbum(store: Store, user: UserRecord, id: string): { album: AlbumRecord; event: EventRecord } {
  const album = store.albums.get(id);
  const event = album ? store.events.get(album.eventId) : undefined;
  if (!album || !event || !canManage(user, event)) throw refusals.notFound("Álbum");
  return { album, event };
}

export function managedPhoto(store: Store, user: UserRecord, id: string): { photo: PhotoRecord; event: EventRecord } {
  const photo = store.photos.get(id);
  const event = photo ? store.events.get(photo.eventId) : undefined;
  if (!photo || !event || !canManage(user, event)) throw refusals.notFound("Foto");
  return { photo, event };
}

/** Rules belong to the account that made them; the operator may also change the rules of any event. */
export function managedRule(store: Store, user: UserRecord, id: string): PricingRuleRecord {
  const rule = store.pricingRules.get(id);
  if (!rule) throw refusals.notFound("Regla");
  if (rule.ownerId === user.id) return rule;
  const event = rule.eventId ? store.events.get(rule.eventId) : undefined;
  if (event && canManage(user, event)) return rule;
  throw refusals.notFound("Regla");
}
