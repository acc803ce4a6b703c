import { message } from "antd";
import { useCallback, useEffect, useRef, useState } from "react";
import { errorText, useLatestLoad } from "../../api";
import { changeOrderStatus as sendAction, listOrders, type OrderAction } from "../api";
import type { Order } from "../types";
import { ordersFromAnswer } from "./orderList";
import { shownOrder } from "./shownOrder";

/** The orders list, the order in the drawer and the completion or cancellation under way. */
export function useOrders() {
  const [orders, setOrders] = useState<Order[]>([]);
  const { loading, load } = useLatestLoad(true);
  const [selected, setSelected] = useState<Order | null>(null);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const [busyOrder, setBusyOrder] = useState<string | null>(null);
  const selectedId = useRef<string | null>(null);
  const running = useRef(0);
  // Orders whose completion or cancellation is under way, at once: the busy mark comes with the next render.
  const changing = useRef(new Set<string>());

  const loadOrders = useCallback(async () => {
    running.current += 1;
    try {
      await load(
        listOrders,
        (answer) => setOrders(ordersFromAnswer<Order>(answer)),
        () => {
          void message.error("Error al cargar pedidos");
        },
      );
    } finally {
      running.current -= 1;
    }
  }, [load]);

  /** "Actualizar": nothing while a load runs, which brings the list anyway. */
  const refresh = useCallback(() => {
    if (running.current === 0) void loadOrders();
  }, [loadOrders]);

  useEffect(() => {
    void loadOrders();
  }, [loadOrders]);

  const changeOrderStatus = async (order: Order, action: OrderAction) => {
    if (changing.current.has(order.id)) return;
    changing.current.add(order.id);
    setBusyOrder(order.id);
    try {
      await sendAction(order.id, action);
      void message.success(action === "complete" ? "Pedido completado" : "Pedido cancelado");
      void loadOrders();
      // Another order opened meanwhile stays on screen.
      if (selectedId.current === null || selectedId.current === order.id) {
        selectedId.current = null;
        setSelected(null);
        setDrawerOpen(false);
      }
    } catch (error) {
      void message.error(errorText(error, "Error al actualizar el pedido"));
    } finally {
      changing.current.delete(order.id);
      // A second order's action may have started meanwhile: its busy mark is not ours to clear.
      setBusyOrder((busy) => (busy === order.id ? null : busy));
    }
  };

  return {
    orders,
    loading,
    refresh,
    busyOrder,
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
