import { Button, Table, Tag, Tooltip } from "antd";
import type { ColumnsType } from "antd/es/table";
import { clipText, isoDay } from "../../format";
import { PersonCell } from "../PersonCell";
import type { UserAccount } from "../types";
import { userDisplayName } from "../userDisplayName";
import { activeLabel } from "./detailRows";

interface Props {
  accounts: UserAccount[];
  loading: boolean;
  onOpen: (account: UserAccount) => void;
}

export function AccountsTable({ accounts, loading, onOpen }: Props) {
  const columns: ColumnsType<UserAccount> = [
    {
      title: "Cliente",
      key: "customer",
      render: (_, account) => <PersonCell name={userDisplayName(account)} email={account.email} />,
    },
    {
      title: "Activo",
      key: "active",
      render: (_, account) => <Tag color={account.isActive ? "green" : undefined}>{activeLabel(account.isActive)}</Tag>,
    },
    {
      title: "Plan",
      key: "plan",
      render: (_, { subscription }) =>
        subscription ? (
          <Tooltip title={`Vence ${isoDay(subscription.expiresAt)}`}>
            <Tag color="blue">{clipText(subscription.planName)}</Tag>
          </Tooltip>
        ) : (
          <Tag color="red">Sin plan</Tag>
        ),
    },
    {
      key: "manage",
      align: "right",
      render: (_, account) => (
        <Button
          type="link"
          onClick={(click) => {
            // The row opens it too: once is enough.
            click.stopPropagation();
            onOpen(account);
          }}
        >
          Gestionar
        </Button>
      ),
    },
  ];

  return (
    <Table<UserAccount>
      rowKey="id"
      columns={columns}
      dataSource={accounts}
      loading={loading}
      pagination={{ pageSize: 20, showSizeChanger: false }}
      locale={{ emptyText: "Todavía no hay clientes." }}
      onRow={(account) => ({ onClick: () => onOpen(account), style: { cursor: "pointer" } })}
    />
  );
}
