import { Card, Table, Tag, Typography } from "antd";
import type { ColumnsType } from "antd/es/table";
import type { OverageBlock } from "../types";
import { ledgerRows, type LedgerRow } from "./ledgerRows";

const columns: ColumnsType<LedgerRow> = [
  { title: "#", dataIndex: "index", width: 50 },
  { title: "Tamaño", dataIndex: "size" },
  { title: "Precio/mes", dataIndex: "price" },
  {
    title: "Estado",
    key: "status",
    render: (_, row) => (row.active ? <Tag color="orange">Activo</Tag> : <Tag>Liberado</Tag>),
  },
  { title: "Desde", dataIndex: "since" },
];

export function OverageLedgerCard({ blocks }: { blocks: OverageBlock[] }) {
  return (
    <Card title="Ledger de sobreprecio" size="small">
      {blocks.length === 0 ? (
        <Typography.Text type="secondary">Sin bloques de sobreprecio</Typography.Text>
      ) : (
        <Table<LedgerRow>
          rowKey="key"
          size="small"
          pagination={false}
          columns={columns}
          dataSource={ledgerRows(blocks)}
        />
      )}
    </Card>
  );
}
