import { created, ok, refusals } from "../http/reply.ts";
import { integerIn, isObject, jsonObject } from "../http/fields.ts";
import type { DigitBox, DorsalConfig, UserRecord } from "../domain/records.ts";
import { managedEvent } from "../domain/ownership.ts";
import { settleEventStatus } from "../domain/recognition.ts";
import { guardedRoute, param, type BackendRoute, type Ctx } from "./define.ts";

const CELL_ROWS = 32;
const MIN_CELL_WIDTH = 6;

function digitCell(value: unknown, where: string): number[][] {
  if (!Array.isArray(value) || value.length !== CELL_ROWS)
    throw refusals.badRequest(`${where}: una celda tiene ${CELL_ROWS} filas`);
  const width = Array.isArray(value[0]) ? value[0].length : 0;
  if (width < MIN_CELL_WIDTH)
    throw refusals.badRequest(`${where}: una celda tiene al menos ${MIN_CELL_WIDTH} columnas`);
  for (const row of value) {
    if (
      !Array.isArray(row) ||
      row.length !== width ||
      !row.every((v) => typeof v === "number" && Number.isInteger(v) && v >= 0 && v <= 255)
    ) {
      throw refusals.badRequest(`${where}: cada fila es una lista de ${width} niveles de gris 0-255`);
    }
  }
  return value as number[][];
}

function plateBox(value: unknown): DigitBox {
  if (!isObject(value)) throw refusals.badRequest("referencias: box es obligatorio");
  return {
    x: integerIn(value.x, "box.x", 0, 1_000_000),
    y: integerIn(value.y, "box.y", 0, 1_000_000),
    w: integerIn(value.w, "box.w", 1, 1_000_000),
    h: integerIn(value.h, "box.h", 1, 1_000_000),
  };
}

/** The bib configuration exactly in its wire form; anything malformed is refused rather than stored. */
export function dorsalConfig(body: Record<string, unknown>): DorsalConfig {
  const expected = integerIn(body.expected_digits, "expected_digits", 1, 4);
  const plantillas: Record<string, number[][][]> = {};
  const rawTemplates = body.plantillas ?? {};
  if (!isObject(rawTemplates)) throw refusals.badRequest("plantillas debe ser un objeto");
  for (const [digit, cells] of Object.entries(rawTemplates)) {
    if (!/^[0-9]$/.test(digit)) throw refusals.badRequest(`plantillas: clave ${digit} no es un dígito`);
    if (!Array.isArray(cells)) throw refusals.badRequest(`plantillas.${digit} debe ser una lista de celdas`);
    plantillas[digit] = cells.map((c) => digitCell(c, `plantillas.${digit}`));
  }
  const rawRefs = body.referencias ?? [];
  if (!Array.isArray(rawRefs)) throw refusals.badRequest("referencias debe ser una lista");
  const referencias = rawRefs.map((ref: unknown) => {
    if (
      !isObject(ref) ||
      typeof ref.filename !== "string" ||
      typeof ref.numero !== "string" ||
      !/^\d{1,4}$/.test(ref.numero)
    ) {
      throw refusals.badRequest("referencias: cada placa tiene filename, numero (dígitos) y box");
    }
    return { filename: ref.filename, numero: ref.numero, box: plateBox(ref.box) };
  });
  return { expected_digits: expected, plantillas, referencias };
}

/** Counts over the whole event; photos never sent to recognition, or whose job was discarded, are left out. */
function ocrStatus(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const event = managedEvent(store, user, param(ctx, "id"));
  const jobs = store.photosOfEvent(event.id).filter((p) => p.ocrStatus !== null && p.ocrStatus !== "discarded");
  const count = (state: string) => jobs.filter((p) => p.ocrStatus === state).length;
  const pending = count("pending");
  const processing = count("processing");
  return ok({
    complete: pending + processing === 0,
    total: jobs.length,
    done: count("done"),
    failed: count("failed"),
    processing,
    pending,
    photos: jobs.map((p) => ({
      id: p.id,
      albumId: p.albumId,
      filename: p.filename,
      dorsalNumbers: p.dorsalNumbers,
      ocrStatus: p.ocrStatus,
    })),
  });
}

function discard(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const event = managedEvent(store, user, param(ctx, "id"));
  let discarded = 0;
  for (const photo of store.photosOfEvent(event.id)) {
    if (photo.ocrStatus === "pending" || photo.ocrStatus === "processing") {
      photo.ocrStatus = "discarded";
      discarded++;
    }
  }
  settleEventStatus(store, event.id);
  return ok({ discarded });
}

/** Queues failed and discarded photos again; jobs stuck in processing are recovered to the queue. */
function retry(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const event = managedEvent(store, user, param(ctx, "id"));
  let requeued = 0;
  let recovered = 0;
  for (const photo of store.photosOfEvent(event.id)) {
    if (photo.ocrStatus === "failed" || photo.ocrStatus === "discarded") {
      photo.ocrStatus = "pending";
      requeued++;
    } else if (photo.ocrStatus === "processing") {
      photo.ocrStatus = "pending";
      recovered++;
    }
  }
  if (requeued + recovered > 0 && event.status === "ready") event.status = "processing";
  return ok({ pending: requeued + recovered, recovered });
}

export const recognitionRoutes: BackendRoute[] = [
  guardedRoute("POST", "/api/events/{id}/ocr/discard", "panel", discard),
  guardedRoute("POST", "/api/events/{id}/ocr/retry", "panel", retry),
  guardedRoute("GET", "/api/events/{id}/ocr-status", "panel", ocrStatus),
  guardedRoute("GET", "/api/events/{id}/dorsal-config", "panel", (ctx, user) =>
    ok({ config: managedEvent(ctx.services.store, user, param(ctx, "id")).dorsalConfig }),
  ),
  guardedRoute("POST", "/api/events/{id}/dorsal-config", "panel", (ctx, user) => {
    const event = managedEvent(ctx.services.store, user, param(ctx, "id"));
    event.dorsalConfig = dorsalConfig(jsonObject(ctx.body));
    return created({ config: event.dorsalConfig });
  }),
];
