import { message } from "antd";
import { useRef, useState } from "react";
import { errorText, useAction, useLoadedValue } from "../../api";
import { changeOrderStatus as sendAction, listOrders, type OrderAction } from "../api";
import type { Order } from "../types";
import { ordersFromAnswer } from "./orderList";
import { shownOrder } from "./shownOrder";

const orderKey = (orderId: string) => `order ${orderId}`;

/** The orders list, the order in the drawer and the completions or cancellations under way. */
export function useOrders() {
  const list = useLoadedValue(listOrders, { onFailure: () => void message.error("Error al cargar pedidos") });
  const orders = ordersFromAnswer<Order>(list.value);
  const [selected, setSelected] = useState<Order | null>(null);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const selectedId = useRef<string | null>(null);
  const actions = useAction();

  const changeOrderStatus = async (order: Order, action: OrderAction) => {
    const outcome = await actions.run(orderKey(order.id), () => sendAction(order.id, action), {
      success: action === "complete" ? "Pedido completado" : "Pedido cancelado",
      failure: (error) => errorText(error, "Error al actualizar el pedido"),
    });
    if (outcome.state !== "done") return;
    void list.reload();
    // Another order opened meanwhile stays on screen.
    if (selectedId.current === null || selectedId.current === order.id) {
      selectedId.current = null;
      setSelected(null);
      setDrawerOpen(false);
    }
  };

  return {
    orders,
    loading: list.loading,
    refresh: list.refresh,
    isBusy: (orderId: string) => actions.busy(orderKey(orderId)),
    changeOrderStatus,
    drawerOrder: shownOrder(orders, selected),
    drawerOpen,
    openOrder: (order: Order) => {
      selectedId.current = order.id;
      setSelected(order);
      setDrawerOpen(true);
    },
    closeDrawer: () => setDrawerOpen(false),
  };
}
