import { ApiFailure, created, noContent, ok, refusals } from "../http/reply.ts";
import { bool, isObject, jsonObject, text } from "../http/fields.ts";
import type { AlbumRecord, PhotoRecord, UserRecord } from "../domain/records.ts";
import { Store } from "../domain/store.ts";
import { managedAlbum, managedEvent, managedPhoto } from "../domain/ownership.ts";
import { activePlan, isQuotaBypassed, quotaFigures, syncOverage } from "../domain/quota.ts";
import { settleEventStatus } from "../domain/recognition.ts";
import { isFolderName, isStoredPhotoName } from "../domain/folders.ts";
import type { Services } from "../services.ts";
import { albumByFolder } from "./albums.ts";
import { guardedRoute, param, type BackendRoute, type Ctx } from "./define.ts";

export function photoView(services: Services, photo: PhotoRecord) {
  return {
    id: photo.id,
    eventId: photo.eventId,
    albumId: photo.albumId,
    filename: photo.filename,
    originalFilename: photo.originalFilename,
    thumbUrl: services.thumbUrl(photo),
    dorsalNumbers: [...photo.dorsalNumbers],
    ocrStatus: photo.ocrStatus,
    createdAt: photo.createdAt,
  };
}

interface Incoming {
  filename: string;
  originalFilename: string | null;
}

function incomingPhotos(value: unknown): Incoming[] {
  if (!Array.isArray(value)) throw refusals.badRequest("photos debe ser una lista");
  return value.map((p: unknown) => {
    if (!isObject(p) || typeof p.filename !== "string" || !isStoredPhotoName(p.filename)) {
      throw refusals.badRequest("Cada foto necesita un filename .webp sin carpetas", "INVALID_FILENAME");
    }
    const original = p.originalFilename ?? null;
    if (original !== null && typeof original !== "string")
      throw refusals.badRequest("originalFilename debe ser un texto o null");
    return { filename: p.filename, originalFilename: original };
  });
}

/** Registration is refused without a plan, or past the plan's monthly limit; over the plan it is billed as overage. */
function checkQuotaForPhotos(ctx: Ctx, ownerId: string, added: number): void {
  const { store } = ctx.services;
  const owner = store.users.get(ownerId);
  if (!owner || isQuotaBypassed(owner) || added === 0) return;
  const now = ctx.services.now();
  if (!activePlan(store, ownerId, now)) {
    throw new ApiFailure(
      403,
      "QUOTA_EXCEEDED",
      "Sin suscripción activa: no puedes registrar fotos",
      "No active subscription",
    );
  }
  const q = quotaFigures(store, ownerId, now);
  if (q.monthlyLimit !== null && q.monthlyCurrent + added > q.monthlyLimit) {
    throw new ApiFailure(
      403,
      "QUOTA_EXCEEDED",
      `Superarías el límite mensual de tu plan (${q.monthlyCurrent} + ${added} de ${q.monthlyLimit} fotos)`,
      "Monthly limit exceeded",
    );
  }
}

/** Registering a name already in the album replaces that photo: a batch sent again does not duplicate it. */
function registerBulk(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const body = jsonObject(ctx.body);
  const event = managedEvent(store, user, text(body, "eventId"));
  const albumTitle = text(body, "albumTitle");
  const albumFolder = text(body, "albumFolder");
  if (!isFolderName(albumFolder)) throw refusals.badRequest("La carpeta del álbum no es válida", "INVALID_FOLDER");
  const incoming = incomingPhotos(body.photos);
  const detect = bool(body, "detectDorsals", false);
  const now = ctx.services.now().toISOString();

  let album: AlbumRecord | undefined = albumByFolder(store, event.id, albumFolder);
  const existing = new Map((album ? store.photosOfAlbum(album.id) : []).map((p) => [p.filename, p]));
  const added = new Set(incoming.map((p) => p.filename).filter((name) => !existing.has(name))).size;
  checkQuotaForPhotos(ctx, event.ownerId, added);
  if (!album) {
    album = { id: Store.newId(), eventId: event.id, title: albumTitle, folder: albumFolder, createdAt: now };
    store.albums.set(album.id, album);
  }

  const registered: PhotoRecord[] = [];
  for (const item of incoming) {
    const photo: PhotoRecord = existing.get(item.filename) ?? {
      id: Store.newId(),
      eventId: event.id,
      albumId: album.id,
      filename: item.filename,
      originalFilename: null,
      dorsalNumbers: [],
      ocrStatus: null,
      createdAt: now,
    };
    photo.originalFilename = item.originalFilename;
    photo.dorsalNumbers = [];
    photo.ocrStatus = detect ? "pending" : null;
    store.photos.set(photo.id, photo);
    existing.set(photo.filename, photo);
    if (!registered.includes(photo)) registered.push(photo);
  }
  if (detect && registered.length > 0 && event.status === "ready") event.status = "processing";
  event.updatedAt = now;
  syncOverage(store, event.ownerId, ctx.services.now());
  return created({ registered: registered.length, photos: registered.map((p) => photoView(ctx.services, p)) });
}

function albumPage(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const { album } = managedAlbum(store, user, param(ctx, "albumId"));
  const pageSize = Math.min(100, Math.max(1, Number.parseInt(ctx.query.get("pageSize") ?? "50", 10) || 50));
  const page = Math.max(1, Number.parseInt(ctx.query.get("page") ?? "1", 10) || 1);
  const photos = store.photosOfAlbum(album.id);
  const data = photos.slice((page - 1) * pageSize, page * pageSize).map((p) => photoView(ctx.services, p));
  return ok({
    data,
    meta: { total: photos.length, page, pageSize, totalPages: Math.max(1, Math.ceil(photos.length / pageSize)) },
  });
}

function deletePhoto(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const { photo, event } = managedPhoto(store, user, param(ctx, "id"));
  if (store.isPhotoBought(photo.id)) {
    throw refusals.conflict("La foto está en un pedido y no se puede eliminar", "PHOTO_IN_ORDER");
  }
  store.deletePhoto(photo.id);
  settleEventStatus(store, event.id);
  syncOverage(store, event.ownerId, ctx.services.now());
  return noContent();
}

export const photoRoutes: BackendRoute[] = [
  guardedRoute("POST", "/api/photos/bulk", "panel", registerBulk),
  guardedRoute("GET", "/api/photos/album/{albumId}/admin", "panel", albumPage),
  guardedRoute("DELETE", "/api/photos/{id}", "panel", deletePhoto),
];
