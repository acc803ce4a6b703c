import { ok, refusals } from "../http/reply.ts";
import { bool, jsonObject } from "../http/fields.ts";
import type { EventRecord } from "../domain/records.ts";
import type { Store } from "../domain/store.ts";
import { syncOverage } from "../domain/quota.ts";
import { guardedRoute, type BackendRoute, type Ctx } from "./define.ts";

const WINDOWS = [30, 60, 90, 180, 365];
const DAY_MS = 24 * 60 * 60 * 1000;

/** The latest of the archiving, the last change and the last photo registered. */
function lastActivity(store: Store, event: EventRecord): string {
  const times = [
    event.archivedAt ?? event.updatedAt,
    event.updatedAt,
    ...store.photosOfEvent(event.id).map((p) => p.createdAt),
  ];
  return times.reduce((a, b) => (a > b ? a : b));
}

/** Archived events, not purged yet, idle for longer than the window. */
function candidates(store: Store, days: number, now: Date): EventRecord[] {
  const cutoff = new Date(now.getTime() - days * DAY_MS).toISOString();
  return [...store.events.values()].filter(
    (e) => e.status === "archived" && e.purgedAt === null && lastActivity(store, e) < cutoff,
  );
}

function cleanup(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const days = body.retentionDays;
  if (typeof days !== "number" || !WINDOWS.includes(days)) {
    throw refusals.badRequest(`retentionDays debe ser uno de: ${WINDOWS.join(", ")}`);
  }
  const dryRun = bool(body, "dryRun", true);
  const { store } = ctx.services;
  const now = ctx.services.now();
  const events = candidates(store, days, now);
  if (dryRun) {
    return ok({
      events: events.map((e) => ({
        id: e.id,
        title: e.title,
        bunnyFolder: e.bunnyFolder,
        lastActivity: lastActivity(store, e),
        photos: store.photosOfEvent(e.id).length,
      })),
    });
  }
  let purged = 0;
  let photosDeleted = 0;
  const skipped: { id: string; title: string; reason: string }[] = [];
  for (const event of events) {
    if (event.storageDeleteFails) {
      skipped.push({ id: event.id, title: event.title, reason: "STORAGE_DELETE_FAILED" });
      continue;
    }
    for (const photo of store.photosOfEvent(event.id)) {
      store.deletePhoto(photo.id);
      photosDeleted++;
    }
    event.purgedAt = now.toISOString();
    purged++;
    syncOverage(store, event.ownerId, now);
  }
  return ok({ purged, photosDeleted, skipped });
}

export const retentionRoutes: BackendRoute[] = [
  guardedRoute("POST", "/api/events/retention/cleanup", "operator", (ctx) => cleanup(ctx)),
];
