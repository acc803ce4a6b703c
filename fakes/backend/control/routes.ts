import { Router } from "../http/router.ts";
import { ok, refusals } from "../http/reply.ts";
import { bool, integerIn, jsonObject, optionalText, text, type JsonObject } from "../http/fields.ts";
import type { UserRecord } from "../domain/records.ts";
import { DEFAULT_ACCESS_TTL_MS } from "../domain/sessions.ts";
import type { Services } from "../services.ts";
import { publicRoute, type BackendRoute, type Ctx } from "../routes/define.ts";

function method(body: JsonObject): string | null {
  return optionalText(body, "method") ?? null;
}

function times(body: JsonObject): number {
  return body.times === undefined ? 1 : integerIn(body.times, "times", 1, 1000);
}

function fail(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const status = integerIn(body.status, "status", 400, 599);
  const textBody = optionalText(body, "text");
  const spec =
    textBody !== undefined
      ? { status, text: textBody, contentType: optionalText(body, "contentType") ?? "text/plain; charset=utf-8" }
      : {
          status,
          body: body.body ?? {
            error: `Fallo simulado (${status})`,
            message: `Simulated failure (${status})`,
            code: "SIMULATED",
          },
        };
  ctx.services.faults.addFailure(method(body), text(body, "path"), spec, times(body));
  return ok({ armed: ctx.services.faults.list().length });
}

function delay(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const ms = integerIn(body.ms, "ms", 0, 120_000);
  ctx.services.faults.addDelay(method(body), text(body, "path"), ms, times(body));
  return ok({ armed: ctx.services.faults.list().length });
}

function tokens(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const { sessions } = ctx.services;
  if (body.accessTtlSeconds !== undefined) {
    sessions.accessTtlMs =
      body.accessTtlSeconds === null
        ? DEFAULT_ACCESS_TTL_MS
        : integerIn(body.accessTtlSeconds, "accessTtlSeconds", 1, 30 * 24 * 3600) * 1000;
  }
  if (bool(body, "expireAll", false)) sessions.expireAllAccess();
  return ok({ accessTtlSeconds: sessions.accessTtlMs / 1000 });
}

function recognition(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const { recognition: queue } = ctx.services;
  if (body.perTick !== undefined) queue.perTick = integerIn(body.perTick, "perTick", 1, 10_000);
  if (body.tickMs !== undefined) queue.tickMs = integerIn(body.tickMs, "tickMs", 0, 600_000);
  const steps = body.steps === undefined ? 0 : integerIn(body.steps, "steps", 0, 10_000);
  for (let i = 0; i < steps; i++) queue.step();
  return ok({ tickMs: queue.tickMs, perTick: queue.perTick });
}

function storageDeleteFails(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const event = ctx.services.store.events.get(text(body, "eventId"));
  if (!event) throw refusals.notFound("Evento");
  event.storageDeleteFails = bool(body, "fails", true);
  return ok({ eventId: event.id, fails: event.storageDeleteFails });
}

/** Stores any JSON value as an order's total, so the order is answered with it as it stands: a wrong type included. */
function orderTotal(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const order = ctx.services.store.orders.get(text(body, "orderId"));
  if (!order) throw refusals.notFound("Pedido");
  if (!("totalAmount" in body)) throw refusals.badRequest("totalAmount is required");
  (order as { totalAmount: unknown }).totalAmount = body.totalAmount;
  return ok({ orderId: order.id, totalAmount: body.totalAmount });
}

function calls(ctx: Ctx) {
  const since = Number.parseInt(ctx.query.get("since") ?? "0", 10);
  return ok(
    ctx.services.calls.list({
      method: ctx.query.get("method"),
      path: ctx.query.get("path"),
      since: Number.isFinite(since) ? since : 0,
    }),
  );
}

/** Test controls: not under /api, never logged, never subject to faults. */
const controlRoutes: BackendRoute[] = [
  publicRoute("POST", "/__control/fail", fail),
  publicRoute("POST", "/__control/delay", delay),
  publicRoute("GET", "/__control/faults", (ctx) => ok(ctx.services.faults.list())),
  publicRoute("DELETE", "/__control/faults", (ctx) => {
    ctx.services.faults.clear();
    return ok({ armed: 0 });
  }),
  publicRoute("POST", "/__control/tokens", tokens),
  publicRoute("POST", "/__control/reset", (ctx) => {
    ctx.services.reset();
    return ok({ reset: true });
  }),
  publicRoute("GET", "/__control/calls", calls),
  publicRoute("DELETE", "/__control/calls", (ctx) => {
    ctx.services.calls.clear();
    return ok({ cleared: true });
  }),
  publicRoute("POST", "/__control/ocr", recognition),
  publicRoute("POST", "/__control/storage-delete-fails", storageDeleteFails),
  publicRoute("POST", "/__control/order-total", orderTotal),
];

export function buildControlRouter(): Router<Services, UserRecord> {
  return new Router<Services, UserRecord>().add(...controlRoutes);
}
