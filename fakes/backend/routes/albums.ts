import { created, noContent, ok, refusals } from "../http/reply.ts";
import { jsonObject, text } from "../http/fields.ts";
import type { AlbumRecord, UserRecord } from "../domain/records.ts";
import { Store } from "../domain/store.ts";
import { managedAlbum, managedEvent } from "../domain/ownership.ts";
import { isFolderName } from "../domain/folders.ts";
import { syncOverage } from "../domain/quota.ts";
import { settleEventStatus } from "../domain/recognition.ts";
import type { Services } from "../services.ts";
import { guardedRoute, param, type BackendRoute, type Ctx } from "./define.ts";

export function albumView(services: Services, album: AlbumRecord) {
  return {
    id: album.id,
    eventId: album.eventId,
    title: album.title,
    folder: album.folder,
    photoCount: services.store.photosOfAlbum(album.id).length,
    createdAt: album.createdAt,
  };
}

export function albumByFolder(store: Store, eventId: string, folder: string): AlbumRecord | undefined {
  return store.albumsOf(eventId).find((a) => a.folder === folder);
}

function createAlbum(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const body = jsonObject(ctx.body);
  const event = managedEvent(store, user, text(body, "eventId"));
  const title = text(body, "title").trim();
  const folder = text(body, "folder");
  if (!isFolderName(folder)) throw refusals.badRequest("La carpeta del álbum no es válida", "INVALID_FOLDER");
  // Two albums in one folder would overwrite each other's photos in the storage zone.
  if (albumByFolder(store, event.id, folder)) {
    throw refusals.conflict(`Ya existe un álbum con la carpeta ${folder} en este evento`, "ALBUM_FOLDER_EXISTS");
  }
  const album: AlbumRecord = {
    id: Store.newId(),
    eventId: event.id,
    title,
    folder,
    createdAt: ctx.services.now().toISOString(),
  };
  store.albums.set(album.id, album);
  return created(albumView(ctx.services, album));
}

function renameAlbum(ctx: Ctx, user: UserRecord) {
  const { album } = managedAlbum(ctx.services.store, user, param(ctx, "id"));
  album.title = text(jsonObject(ctx.body), "title").trim();
  return ok(albumView(ctx.services, album));
}

function deleteAlbum(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const { album, event } = managedAlbum(store, user, param(ctx, "id"));
  const photos = store.photosOfAlbum(album.id);
  if (photos.some((p) => store.isPhotoBought(p.id))) {
    throw refusals.conflict("El álbum tiene fotos compradas y no se puede eliminar", "ALBUM_HAS_ORDERS");
  }
  for (const photo of photos) store.deletePhoto(photo.id);
  store.albums.delete(album.id);
  settleEventStatus(store, event.id);
  syncOverage(store, event.ownerId, ctx.services.now());
  return noContent();
}

export const albumRoutes: BackendRoute[] = [
  guardedRoute("GET", "/api/albums/event/{eventId}", "panel", (ctx, user) => {
    const event = managedEvent(ctx.services.store, user, param(ctx, "eventId"));
    return ok(ctx.services.store.albumsOf(event.id).map((a) => albumView(ctx.services, a)));
  }),
  guardedRoute("POST", "/api/albums", "panel", createAlbum),
  guardedRoute("PATCH", "/api/albums/{id}", "panel", renameAlbum),
  guardedRoute("DELETE", "/api/albums/{id}", "panel", deleteAlbum),
];
