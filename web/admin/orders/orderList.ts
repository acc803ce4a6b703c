import type { Order, OrderStatus } from "../types";
import { userDisplayName } from "../userDisplayName";

/** What the list reads of an order. */
export type ListedOrder = Pick<Order, "id" | "user" | "event" | "totalAmount" | "status">;

export interface OrderFilters {
  /** The last search text submitted. */
  search: string;
  status: OrderStatus | null;
}

/** The back end's answer as a list of orders; any answer that is not a list counts as none. */
export function ordersFromAnswer<T>(answer: unknown): T[] {
  return Array.isArray(answer) ? (answer as T[]) : [];
}

/** The orders the table shows, in the answer's order: by status, then by a search over name, e-mail, event and id. */
export function visibleOrders<T extends ListedOrder>(orders: readonly T[], filters: OrderFilters): T[] {
  const wanted = filters.search.trim().toLowerCase();
  return orders.filter((order) => {
    if (filters.status !== null && order.status !== filters.status) return false;
    if (wanted === "") return true;
    return [userDisplayName(order.user), order.user.email, order.event.title, order.id].some((field) =>
      (field ?? "").toLowerCase().includes(wanted),
    );
  });
}

/** The revenue of every loaded order that is completed, whatever the filters. */
export function completedRevenue(orders: readonly ListedOrder[]): number {
  return orders.reduce((sum, order) => (order.status === "completed" ? sum + order.totalAmount : sum), 0);
}

/** Why the table is empty: no orders at all, a status that none has, or a search that matches none. */
export function ordersEmptyText(loadedCount: number, filters: OrderFilters): string {
  if (loadedCount === 0) return "Todavía no hay pedidos.";
  return filters.status !== null ? "Ningún pedido con este estado." : "Ningún pedido coincide con la búsqueda.";
}
