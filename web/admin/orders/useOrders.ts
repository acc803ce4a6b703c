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

  const loadOrders = useCallback(
    () =>
      load(
        listOrders,
        (answer) => setOrders(ordersFromAnswer<Order>(answer)),
        () => {
          void message.error("Error al cargar pedidos");
        },
      ),
    [load],
  );

  useEffect(() => {
    void loadOrders();
  }, [loadOrders]);

  const changeOrderStatus = async (order: Order, action: OrderAction) => {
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
      // A second order's action may have started meanwhile: its busy mark is not ours to clear.
      setBusyOrder((busy) => (busy === order.id ? null : busy));
    }
  };

  return {
    orders,
    loading,
    loadOrders,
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
