import { ok, refusals } from "../http/reply.ts";
import { finiteNumber, jsonObject, nonBlankText, text } from "../http/fields.ts";
import type { Ctx } from "../routes/define.ts";

/**
 * A customer who bought one photo of an event: the suites that judge screens by eye fill it with the longest name,
 * e-mail and amount they mean to show. The order is pending and the event's photographer sells it.
 */
export function addBuyer(ctx: Ctx) {
  const body = jsonObject(ctx.body);
  const { store } = ctx.services;
  const event = store.events.get(text(body, "eventId"));
  if (!event) throw refusals.notFound("Evento");
  const id = `usr-buyer-${store.users.size + 1}`;
  store.users.set(id, {
    id,
    email: nonBlankText(body, "email"),
    password: null,
    role: "customer",
    firstName: text(body, "firstName"),
    lastName: text(body, "lastName"),
    isActive: true,
    whatsappNumber: "",
    createdAt: new Date().toISOString(),
    quotaBypassed: false,
    // A customer never marks photos: the watermark is only there to complete the record.
    watermark: { imageId: null, opacity: 50, size: 22, gap: 0, position: "bottom-right", repetition: "single" },
  });
  const amount = finiteNumber(body, "amount");
  const orderId = `ord-buyer-${store.orders.size + 1}`;
  store.orders.set(orderId, {
    id: orderId,
    customerId: id,
    sellerId: event.ownerId,
    eventId: event.id,
    eventTitle: event.title,
    items: [{ id: `${orderId}-item-1`, photoId: "", filename: text(body, "filename"), unitPrice: amount }],
    totalAmount: amount,
    status: "pending",
    createdAt: new Date().toISOString(),
    whatsappNumber: "",
  });
  return ok({ userId: id, orderId });
}
