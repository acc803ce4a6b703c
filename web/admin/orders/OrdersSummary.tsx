import { Card, Typography } from "antd";
import type { Order } from "../types";
import { amountText } from "../../format";
import { completedRevenue } from "./orderList";

function Figure({ label, value, width }: { label: string; value: string; width: number }) {
  return (
    <Card size="small" style={{ width }}>
      <Typography.Text type="secondary">{label}</Typography.Text>
      <div style={{ fontSize: 24, fontWeight: 700 }}>{value}</div>
    </Card>
  );
}

/** The count of every loaded order and the revenue of the completed ones, whatever the filters. */
export function OrdersSummary({ orders }: { orders: Order[] }) {
  return (
    <div style={{ display: "flex", flexWrap: "wrap", gap: 16, marginBottom: 16 }}>
      <Figure label="Pedidos" value={String(orders.length)} width={200} />
      <Figure label="Ingresos completados" value={amountText(completedRevenue(orders))} width={240} />
    </div>
  );
}
