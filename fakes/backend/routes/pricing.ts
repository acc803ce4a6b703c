import { created, noContent, ok, refusals } from "../http/reply.ts";
import { bool, finiteNumber, integerIn, isObject, jsonObject, type JsonObject } from "../http/fields.ts";
import type { DiscountTier, PricingRuleRecord, UserRecord } from "../domain/records.ts";
import { Store } from "../domain/store.ts";
import { canManage, managedEvent, managedRule } from "../domain/ownership.ts";
import { guardedRoute, param, type BackendRoute, type Ctx } from "./define.ts";

/** The platform's price when neither the event nor its photographer has an active rule. */
export const PLATFORM_PRICE = { basePrice: 10, tiers: [] as DiscountTier[] };

export function ruleView(rule: PricingRuleRecord) {
  return {
    id: rule.id,
    eventId: rule.eventId,
    basePrice: rule.basePrice,
    tiers: rule.tiers.map((t) => ({ ...t })),
    isActive: rule.isActive,
    createdAt: rule.createdAt,
    updatedAt: rule.updatedAt,
  };
}

function effectiveOf(rule: PricingRuleRecord) {
  return { basePrice: rule.basePrice, tiers: rule.tiers.map((t) => ({ ...t })) };
}

function defaultRuleOf(store: Store, ownerId: string): PricingRuleRecord | null {
  for (const rule of store.pricingRules.values()) if (rule.ownerId === ownerId && rule.eventId === null) return rule;
  return null;
}

function eventRuleOf(store: Store, eventId: string): PricingRuleRecord | null {
  for (const rule of store.pricingRules.values()) if (rule.eventId === eventId) return rule;
  return null;
}

/** Event rule, else the photographer's default rule, else the platform's price; inactive rules do not apply. */
function effectiveForEvent(store: Store, eventId: string, ownerId: string) {
  const own = eventRuleOf(store, eventId);
  if (own?.isActive) return effectiveOf(own);
  const fallback = defaultRuleOf(store, ownerId);
  if (fallback?.isActive) return effectiveOf(fallback);
  return { ...PLATFORM_PRICE, tiers: [] };
}

function basePrice(body: JsonObject): number {
  const value = finiteNumber(body, "basePrice");
  if (value < 0) throw refusals.badRequest("El precio base no puede ser negativo");
  return Math.round(value * 100) / 100;
}

function tiers(body: JsonObject): DiscountTier[] {
  const value = body.tiers ?? [];
  if (!Array.isArray(value)) throw refusals.badRequest("tiers debe ser una lista");
  return value.map((t: unknown) => {
    if (!isObject(t)) throw refusals.badRequest("Cada descuento tiene minQty y discountPct");
    return {
      minQty: integerIn(t.minQty, "minQty", 1, 1_000_000),
      discountPct: integerIn(t.discountPct, "discountPct", 0, 100),
    };
  });
}

function createRule(ctx: Ctx, user: UserRecord) {
  const { store } = ctx.services;
  const body = jsonObject(ctx.body);
  const eventId = body.eventId ?? null;
  if (eventId !== null && typeof eventId !== "string") throw refusals.badRequest("eventId debe ser un texto o null");
  let ownerId = user.id;
  if (eventId !== null) {
    const event = managedEvent(store, user, eventId);
    ownerId = event.ownerId;
    if (eventRuleOf(store, event.id)) throw refusals.conflict("El evento ya tiene una regla de precios", "RULE_EXISTS");
  } else if (defaultRuleOf(store, user.id)) {
    throw refusals.conflict("Ya tienes un precio por defecto", "RULE_EXISTS");
  }
  const now = ctx.services.now().toISOString();
  const rule: PricingRuleRecord = {
    id: Store.newId(),
    ownerId,
    eventId,
    basePrice: basePrice(body),
    tiers: tiers(body),
    isActive: bool(body, "isActive", true),
    createdAt: now,
    updatedAt: now,
  };
  store.pricingRules.set(rule.id, rule);
  return created(ruleView(rule));
}

function updateRule(ctx: Ctx, user: UserRecord) {
  const rule = managedRule(ctx.services.store, user, param(ctx, "ruleId"));
  const body = jsonObject(ctx.body);
  if (body.basePrice !== undefined) rule.basePrice = basePrice(body);
  if (body.tiers !== undefined) rule.tiers = tiers(body);
  rule.isActive = bool(body, "isActive", rule.isActive);
  rule.updatedAt = ctx.services.now().toISOString();
  return ok(ruleView(rule));
}

export const pricingRoutes: BackendRoute[] = [
  guardedRoute("GET", "/api/pricing/default", "panel", (ctx, user) => {
    const own = defaultRuleOf(ctx.services.store, user.id);
    return ok({
      effective: own?.isActive ? effectiveOf(own) : { ...PLATFORM_PRICE, tiers: [] },
      own: own ? ruleView(own) : null,
    });
  }),
  guardedRoute("GET", "/api/pricing/managed", "panel", (ctx, user) => {
    const { store } = ctx.services;
    const events = [...store.events.values()]
      .filter((e) => canManage(user, e))
      .map((e) => {
        const rule = eventRuleOf(store, e.id);
        return {
          id: e.id,
          title: e.title,
          rule: rule ? ruleView(rule) : null,
          effective: effectiveForEvent(store, e.id, e.ownerId),
        };
      });
    return ok({ events });
  }),
  guardedRoute("POST", "/api/pricing", "panel", createRule),
  guardedRoute("PATCH", "/api/pricing/{ruleId}", "panel", updateRule),
  guardedRoute("DELETE", "/api/pricing/{ruleId}", "panel", (ctx, user) => {
    const rule = managedRule(ctx.services.store, user, param(ctx, "ruleId"));
    ctx.services.store.pricingRules.delete(rule.id);
    return noContent();
  }),
];
