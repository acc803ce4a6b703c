import { ok, refusals } from "../http/reply.ts";
import { jsonObject, oneOf, uploadedFile, type JsonObject } from "../http/fields.ts";
import { WATERMARK_POSITIONS, WATERMARK_REPETITIONS, type UserRecord } from "../domain/records.ts";
import { storeImage } from "../domain/media.ts";
import type { Services } from "../services.ts";
import { guardedRoute, type BackendRoute, type Ctx } from "./define.ts";

export function watermarkView(services: Services, user: UserRecord) {
  const w = user.watermark;
  return {
    watermarkImageUrl: services.mediaUrl(w.imageId),
    watermarkOpacity: w.opacity,
    watermarkSize: w.size,
    watermarkGap: w.gap,
    watermarkPosition: w.position,
    watermarkRepetition: w.repetition,
  };
}

/** A number held to its range, as the platform draws it; anything that is not a number is refused. */
function percentage(body: JsonObject, key: string, min: number, max: number, current: number): number {
  const value = body[key];
  if (value === undefined) return current;
  if (typeof value !== "number" || !Number.isFinite(value))
    throw refusals.badRequest(`El campo ${key} debe ser un número`);
  return Math.min(max, Math.max(min, Math.round(value)));
}

function saveWatermark(ctx: Ctx, user: UserRecord) {
  const body = jsonObject(ctx.body);
  const w = user.watermark;
  const next = {
    opacity: percentage(body, "watermarkOpacity", 0, 100, w.opacity),
    size: percentage(body, "watermarkSize", 5, 50, w.size),
    gap: percentage(body, "watermarkGap", 0, 60, w.gap),
    position: oneOf(body, "watermarkPosition", WATERMARK_POSITIONS, w.position),
    repetition: oneOf(body, "watermarkRepetition", WATERMARK_REPETITIONS, w.repetition),
  };
  Object.assign(w, next);
  return ok(watermarkView(ctx.services, user));
}

function uploadWatermark(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const media = storeImage(store, uploadedFile(ctx.body));
  if (user.watermark.imageId) store.media.delete(user.watermark.imageId);
  user.watermark.imageId = media.id;
  return ok(watermarkView(ctx.services, user));
}

function removeWatermark(ctx: Ctx, user: UserRecord) {
  if (user.watermark.imageId) ctx.services.store.media.delete(user.watermark.imageId);
  user.watermark.imageId = null;
  return ok(watermarkView(ctx.services, user));
}

export const settingsRoutes: BackendRoute[] = [
  // The storage password goes to panel accounts only; buyers never see it.
  guardedRoute("GET", "/api/settings", "panel", (ctx, user) => {
    const { options } = ctx.services;
    return ok({
      bunnyStorageZone: options.storageZone,
      bunnyStoragePassword: options.storagePassword,
      bunnyStorageEndpoint: options.storageUrl,
      whatsappNumber: user.whatsappNumber,
    });
  }),
  guardedRoute("GET", "/api/users/me/watermark", "panel", (ctx, user) => ok(watermarkView(ctx.services, user))),
  guardedRoute("PATCH", "/api/users/me/watermark", "panel", saveWatermark),
  guardedRoute("POST", "/api/users/me/watermark-image", "panel", uploadWatermark),
  guardedRoute("DELETE", "/api/users/me/watermark-image", "panel", removeWatermark),
];
