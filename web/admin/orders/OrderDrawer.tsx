import { Card, Drawer, Table, Typography } from "antd";
import type { ColumnsType } from "antd/es/table";
import type { OrderAction } from "../api";
import { DetailList } from "../DetailList";
import type { Order, OrderItem } from "../types";
import { userDisplayName } from "../userDisplayName";
import { amountText, clipText, dateTimeText } from "../../format";
import { DrawerOrderActions } from "./OrderActionButtons";
import { OrderStatusTag } from "./OrderStatusTag";

const itemColumns: ColumnsType<OrderItem> = [
  {
    title: "Archivo",
    dataIndex: "filename",
    render: (name: string) => <span style={{ overflowWrap: "anywhere" }}>{clipText(name)}</span>,
  },
  { title: "Precio", dataIndex: "unitPrice", align: "right", render: (price: number) => amountText(price) },
];

interface Props {
  order: Order | null;
  open: boolean;
  busy: boolean;
  onClose: () => void;
  onAction: (order: Order, action: OrderAction) => void;
}

export function OrderDrawer({ order, open, busy, onClose, onAction }: Props) {
  return (
    <Drawer title="Detalle del pedido" size={520} open={open} onClose={onClose}>
      {order && <OrderDetail order={order} busy={busy} onAction={onAction} />}
    </Drawer>
  );
}

function OrderDetail({ order, busy, onAction }: { order: Order; busy: boolean; onAction: Props["onAction"] }) {
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 16 }}>
      <Card title="Cliente" size="small">
        <DetailList
          rows={[
            { label: "Nombre", value: userDisplayName(order.user) },
            { label: "Email", value: order.user.email },
            { label: "WhatsApp", value: order.whatsappNumber || "—" },
          ]}
        />
      </Card>
      <Card title="Pedido" size="small">
        <DetailList
          rows={[
            {
              label: "ID",
              value: (
                <Typography.Text copyable style={{ fontSize: 12 }}>
                  {order.id}
                </Typography.Text>
              ),
            },
            { label: "Evento", value: order.event.title || "—" },
            { label: "Fecha", value: dateTimeText(order.createdAt) },
            { label: "Estado", value: <OrderStatusTag status={order.status} /> },
          ]}
        />
      </Card>
      <Card title={`Fotos (${order.items.length})`} size="small">
        <Table<OrderItem>
          rowKey="id"
          size="small"
          pagination={false}
          columns={itemColumns}
          dataSource={order.items}
          locale={{ emptyText: "Este pedido no tiene fotos registradas." }}
        />
      </Card>
      <div style={{ textAlign: "right" }}>
        <Typography.Text type="secondary">Total</Typography.Text>
        <div style={{ fontSize: 24, fontWeight: 700 }}>{amountText(order.totalAmount)}</div>
      </div>
      {order.status === "pending" && (
        <DrawerOrderActions
          busy={busy}
          onComplete={() => onAction(order, "complete")}
          onCancel={() => onAction(order, "cancel")}
        />
      )}
    </div>
  );
}
