import { ok, refusals } from "../http/reply.ts";
import type { OrderRecord, OrderStatus, UserRecord } from "../domain/records.ts";
import { guardedRoute, param, type BackendRoute, type Ctx } from "./define.ts";

function orderView(ctx: Ctx, order: OrderRecord) {
  const buyer = ctx.services.store.users.get(order.customerId);
  return {
    id: order.id,
    user: {
      id: order.customerId,
      firstName: buyer?.firstName ?? "",
      lastName: buyer?.lastName ?? "",
      email: buyer?.email ?? "",
      whatsappNumber: buyer?.whatsappNumber ?? "",
    },
    whatsappNumber: order.whatsappNumber,
    event: { id: order.eventId, title: ctx.services.store.events.get(order.eventId)?.title ?? order.eventTitle },
    items: order.items.map((i) => ({ id: i.id, photoId: i.photoId, filename: i.filename, unitPrice: i.unitPrice })),
    totalAmount: order.totalAmount,
    createdAt: order.createdAt,
    status: order.status,
  };
}

/** A photographer's own sales; the operator sees them all. */
function visible(viewer: UserRecord, order: OrderRecord): boolean {
  return viewer.role === "superuser" || order.sellerId === viewer.id;
}

function settle(next: Exclude<OrderStatus, "pending">) {
  return (ctx: Ctx, viewer: UserRecord) => {
    const order = ctx.services.store.orders.get(param(ctx, "id"));
    if (!order || !visible(viewer, order)) throw refusals.notFound("Pedido");
    if (order.status !== "pending") {
      throw refusals.conflict(
        `El pedido ya está ${order.status === "completed" ? "completado" : "cancelado"}`,
        "ORDER_NOT_PENDING",
      );
    }
    order.status = next;
    return ok(orderView(ctx, order));
  };
}

export const orderRoutes: BackendRoute[] = [
  guardedRoute("GET", "/api/orders", "panel", (ctx, viewer) =>
    ok(
      [...ctx.services.store.orders.values()]
        .filter((o) => visible(viewer, o))
        .sort((a, b) => b.createdAt.localeCompare(a.createdAt))
        .map((o) => orderView(ctx, o)),
    ),
  ),
  guardedRoute("PATCH", "/api/orders/{id}/complete", "panel", settle("completed")),
  guardedRoute("PATCH", "/api/orders/{id}/cancel", "panel", settle("cancelled")),
];
