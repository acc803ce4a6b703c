import { ShoppingCart } from "lucide-react";
import { useMemo, useState } from "react";
import type { OrderAction } from "../api";
import { PageHead } from "../PageHead";
import type { Order } from "../types";
import { OrderDrawer } from "./OrderDrawer";
import { ordersEmptyText, visibleOrders, type OrderFilters } from "./orderList";
import { OrdersFilters } from "./OrdersFilters";
import { OrdersSummary } from "./OrdersSummary";
import { OrdersTable } from "./OrdersTable";
import { useOrders } from "./useOrders";

/** "/admin/orders": the same page for both roles. */
export function OrdersPage() {
  const orders = useOrders();
  const [filters, setFilters] = useState<OrderFilters>({ search: "", status: null });
  const visible = useMemo(() => visibleOrders(orders.orders, filters), [orders.orders, filters]);
  const act = (order: Order, action: OrderAction) => void orders.changeOrderStatus(order, action);
  return (
    <div data-screen="orders">
      <PageHead icon={<ShoppingCart strokeWidth={2} />} title="Pedidos recibidos" onRefresh={orders.refresh} />
      <OrdersSummary orders={orders.orders} />
      <OrdersFilters filters={filters} onChange={setFilters} />
      <OrdersTable
        orders={visible}
        loading={orders.loading}
        emptyText={ordersEmptyText(orders.orders.length)}
        isBusy={orders.isBusy}
        onAction={act}
        onOpen={orders.openOrder}
      />
      <OrderDrawer
        order={orders.drawerOrder}
        open={orders.drawerOpen}
        busy={orders.drawerOrder !== null && orders.isBusy(orders.drawerOrder.id)}
        onClose={orders.closeDrawer}
        onAction={act}
      />
    </div>
  );
}
