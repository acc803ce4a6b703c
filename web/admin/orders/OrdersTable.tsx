import { Button, Space, Table, Typography } from "antd";
import type { ColumnsType } from "antd/es/table";
import { Eye } from "lucide-react";
import { amountText, clipText, dateText } from "../../format";
import { PersonCell } from "../PersonCell";
import type { Order } from "../types";
import { userDisplayName } from "../userDisplayName";
import { RowOrderActions } from "./OrderActionButtons";
import { OrderStatusTag } from "./OrderStatusTag";
import type { OrderAction } from "../api";

// Amounts, dates and the row's buttons never break across lines; names and titles do.
const keepOnOneLine = () => ({ style: { whiteSpace: "nowrap" as const } });

interface Props {
  orders: Order[];
  loading: boolean;
  emptyText: string;
  isBusy: (orderId: string) => boolean;
  onAction: (order: Order, action: OrderAction) => void;
  onOpen: (order: Order) => void;
}

export function OrdersTable({ orders, loading, emptyText, isBusy, onAction, onOpen }: Props) {
  const columns: ColumnsType<Order> = [
    {
      title: "Cliente",
      key: "customer",
      width: 240,
      render: (_, order) => <PersonCell name={userDisplayName(order.user)} email={order.user.email} />,
    },
    {
      title: "Evento",
      key: "event",
      render: (_, order) => <span style={{ overflowWrap: "break-word" }}>{clipText(order.event.title) || "—"}</span>,
    },
    { title: "Fotos", key: "photos", align: "right", render: (_, order) => order.items.length },
    {
      title: "Total",
      key: "total",
      align: "right",
      render: (_, order) => <Typography.Text strong>{amountText(order.totalAmount)}</Typography.Text>,
      onCell: keepOnOneLine,
    },
    { title: "Fecha", key: "date", render: (_, order) => dateText(order.createdAt), onCell: keepOnOneLine },
    { title: "Estado", key: "status", render: (_, order) => <OrderStatusTag status={order.status} /> },
    {
      key: "actions",
      onCell: keepOnOneLine,
      render: (_, order) => (
        <Space size={0}>
          {order.status === "pending" && (
            <RowOrderActions
              busy={isBusy(order.id)}
              onComplete={() => onAction(order, "complete")}
              onCancel={() => onAction(order, "cancel")}
            />
          )}
          <Button type="link" icon={<Eye strokeWidth={2} />} onClick={() => onOpen(order)}>
            Ver
          </Button>
        </Space>
      ),
    },
  ];

  return (
    <Table<Order>
      rowKey="id"
      columns={columns}
      dataSource={orders}
      loading={loading}
      pagination={{ pageSize: 20, showSizeChanger: false }}
      locale={{ emptyText }}
    />
  );
}
