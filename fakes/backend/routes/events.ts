import { ApiFailure, created, noContent, ok, refusals } from "../http/reply.ts";
import { calendarDate, jsonObject, nonBlankText, oneOf, optionalText, text, uploadedFile } from "../http/fields.ts";
import type { EventRecord, PriceMode, UserRecord } from "../domain/records.ts";
import { Store } from "../domain/store.ts";
import { managedEvent } from "../domain/ownership.ts";
import { activePlan, isQuotaBypassed, quotaFigures, syncOverage } from "../domain/quota.ts";
import { unfinishedJobs } from "../domain/recognition.ts";
import { isFolderName } from "../domain/folders.ts";
import { storeImage } from "../domain/media.ts";
import type { Services } from "../services.ts";
import { guardedRoute, param, type BackendRoute, type Ctx } from "./define.ts";

const PRICE_MODES: readonly PriceMode[] = ["public", "on_request"];
export const DEFAULT_ALBUM_FOLDER = "GENERAL";

function isoDay(date: string): string {
  return `${date}T00:00:00.000Z`;
}

export function eventView(services: Services, event: EventRecord) {
  return {
    id: event.id,
    title: event.title,
    location: event.location,
    dateStart: isoDay(event.dateStart),
    dateEnd: isoDay(event.dateEnd),
    photoCount: services.store.photosOfEvent(event.id).length,
    status: event.status,
    priceMode: event.priceMode,
    coverUrl: services.mediaUrl(event.coverImageId),
    bunnyFolder: event.bunnyFolder,
    ownerId: event.ownerId,
    createdAt: event.createdAt,
    updatedAt: event.updatedAt,
    archivedAt: event.archivedAt,
    purgedAt: event.purgedAt,
  };
}

function listEvents(ctx: Ctx, mine: UserRecord | null) {
  const { store } = ctx.services;
  const search = (ctx.query.get("search") ?? "").trim().toLowerCase();
  const status = ctx.query.get("status");
  const pageSize = Math.min(100, Math.max(1, Number.parseInt(ctx.query.get("pageSize") ?? "20", 10) || 20));
  const page = Math.max(1, Number.parseInt(ctx.query.get("page") ?? "1", 10) || 1);
  const matching = [...store.events.values()]
    .filter((e) => !mine || e.ownerId === mine.id)
    .filter((e) => !status || e.status === status)
    .filter((e) => !search || e.title.toLowerCase().includes(search) || e.location.toLowerCase().includes(search))
    .sort((a, b) => b.dateStart.localeCompare(a.dateStart) || b.createdAt.localeCompare(a.createdAt));
  const data = matching.slice((page - 1) * pageSize, page * pageSize).map((e) => eventView(ctx.services, e));
  return ok({
    data,
    meta: { total: matching.length, page, pageSize, totalPages: Math.max(1, Math.ceil(matching.length / pageSize)) },
  });
}

/** A photographer may start an event only under an active plan and below its ceiling. */
function checkQuotaForNewEvent(ctx: Ctx, user: UserRecord): void {
  if (isQuotaBypassed(user)) return;
  const now = ctx.services.now();
  if (!activePlan(ctx.services.store, user.id, now)) {
    throw new ApiFailure(
      403,
      "QUOTA_EXCEEDED",
      "Necesitas una suscripción activa para crear eventos.",
      "No active subscription",
    );
  }
  const q = quotaFigures(ctx.services.store, user.id, now);
  if (q.remaining <= 0) {
    throw new ApiFailure(
      403,
      "QUOTA_EXCEEDED",
      `Has superado las fotos de tu plan (${q.current} de ${q.planMax ?? 0}). Amplía tu plan o libera espacio para crear eventos.`,
      "Photo quota exceeded",
    );
  }
}

/** The folder asked for, or one made from the id when none can be made from the title; never another event's. */
function uniqueFolder(store: Store, wanted: string, id: string): string {
  const base = wanted === "" ? `EVENTO-${id.slice(0, 8).toUpperCase()}` : wanted;
  const taken = new Set([...store.events.values()].map((e) => e.bunnyFolder));
  let folder = base;
  for (let n = 2; taken.has(folder); n++) folder = `${base}-${n}`;
  return folder;
}

function createEvent(ctx: Ctx, user: UserRecord) {
  const body = jsonObject(ctx.body);
  const title = nonBlankText(body, "title");
  const location = text(body, "location");
  const dateStart = calendarDate(body, "dateStart");
  const dateEnd = calendarDate(body, "dateEnd");
  const priceMode = oneOf(body, "priceMode", PRICE_MODES, "public");
  const folder = optionalText(body, "bunnyFolder") ?? "";
  if (folder !== "" && !isFolderName(folder))
    throw refusals.badRequest("La carpeta del evento no es válida", "INVALID_FOLDER");
  checkQuotaForNewEvent(ctx, user);
  const { store } = ctx.services;
  const now = ctx.services.now().toISOString();
  const id = Store.newId();
  const event: EventRecord = {
    id,
    ownerId: user.id,
    title,
    location,
    dateStart,
    dateEnd,
    status: "ready",
    priceMode,
    bunnyFolder: uniqueFolder(store, folder, id),
    coverImageId: null,
    createdAt: now,
    updatedAt: now,
    archivedAt: null,
    purgedAt: null,
    storageDeleteFails: false,
    dorsalConfig: null,
  };
  store.events.set(id, event);
  // Every event starts with one unnamed album, which the interface shows as the event's own photos.
  const albumId = Store.newId();
  store.albums.set(albumId, { id: albumId, eventId: id, title: "", folder: DEFAULT_ALBUM_FOLDER, createdAt: now });
  return created({ event: eventView(ctx.services, event) });
}

function updateEvent(ctx: Ctx, user: UserRecord) {
  const event = managedEvent(ctx.services.store, user, param(ctx, "id"));
  const body = jsonObject(ctx.body);
  const next = {
    title: body.title === undefined ? event.title : nonBlankText(body, "title"),
    location: body.location === undefined ? event.location : text(body, "location"),
    dateStart: body.dateStart === undefined ? event.dateStart : calendarDate(body, "dateStart"),
    dateEnd: body.dateEnd === undefined ? event.dateEnd : calendarDate(body, "dateEnd"),
    priceMode: oneOf(body, "priceMode", PRICE_MODES, event.priceMode),
  };
  Object.assign(event, next, { updatedAt: ctx.services.now().toISOString() });
  return ok({ event: eventView(ctx.services, event) });
}

/** The storage files go first; when they cannot be removed the event stays whole. */
function deleteEvent(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const event = managedEvent(store, user, param(ctx, "id"));
  if (event.storageDeleteFails) {
    throw new ApiFailure(
      502,
      "STORAGE_DELETE_FAILED",
      "No se pudieron eliminar los archivos del almacenamiento.",
      "Storage zone refused to delete the event folder",
    );
  }
  for (const photo of store.photosOfEvent(event.id)) store.deletePhoto(photo.id);
  for (const album of store.albumsOf(event.id)) store.albums.delete(album.id);
  for (const rule of [...store.pricingRules.values()])
    if (rule.eventId === event.id) store.pricingRules.delete(rule.id);
  if (event.coverImageId) store.media.delete(event.coverImageId);
  store.events.delete(event.id);
  syncOverage(store, event.ownerId, ctx.services.now());
  return noContent();
}

function uploadCover(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const event = managedEvent(store, user, param(ctx, "id"));
  const media = storeImage(store, uploadedFile(ctx.body));
  if (event.coverImageId) store.media.delete(event.coverImageId);
  event.coverImageId = media.id;
  event.updatedAt = ctx.services.now().toISOString();
  return ok({ coverUrl: ctx.services.mediaUrl(media.id) });
}

function publish(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const event = managedEvent(store, user, param(ctx, "id"));
  const pending = unfinishedJobs(store, event.id);
  if (pending > 0) {
    const text = `OCR jobs are still pending (${pending})`;
    throw new ApiFailure(409, "OCR_PENDING", text, text);
  }
  event.status = "published";
  event.updatedAt = ctx.services.now().toISOString();
  return ok({ event: eventView(ctx.services, event) });
}

function archive(ctx: Ctx, user: UserRecord) {
  const event = managedEvent(ctx.services.store, user, param(ctx, "id"));
  const now = ctx.services.now().toISOString();
  event.status = "archived";
  event.archivedAt = now;
  event.updatedAt = now;
  return ok({ event: eventView(ctx.services, event) });
}

export const eventRoutes: BackendRoute[] = [
  guardedRoute("GET", "/api/events/me", "panel", (ctx, user) => listEvents(ctx, user)),
  guardedRoute("GET", "/api/events/admin/list", "operator", (ctx) => listEvents(ctx, null)),
  guardedRoute("POST", "/api/events", "panel", createEvent),
  guardedRoute("GET", "/api/events/admin/{id}", "panel", (ctx, user) =>
    ok(eventView(ctx.services, managedEvent(ctx.services.store, user, param(ctx, "id")))),
  ),
  guardedRoute("PATCH", "/api/events/{id}", "panel", updateEvent),
  guardedRoute("DELETE", "/api/events/{id}", "panel", deleteEvent),
  guardedRoute("POST", "/api/events/{id}/cover-image", "panel", uploadCover),
  guardedRoute("PATCH", "/api/events/{id}/publish", "panel", publish),
  guardedRoute("PATCH", "/api/events/{id}/archive", "panel", archive),
];
