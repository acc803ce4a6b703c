import { Users } from "lucide-react";
import { useAuth } from "../../api";
import { PageHead } from "../PageHead";
import { AccountDrawer } from "./AccountDrawer";
import { AccountsTable } from "./AccountsTable";
import { RetentionCard } from "./RetentionCard";
import { useAccountDetail } from "./useAccountDetail";
import { useAccounts } from "./useAccounts";

/** "/admin/users": the customers of both roles; the operator's tools only for the operator. */
export function CustomersPage() {
  const { user } = useAuth();
  const isOperator = user?.role === "superuser";
  const { accounts, plans, loading, loadAccounts, refresh } = useAccounts();
  const detail = useAccountDetail({ isOperator, plans, onAssigned: () => void loadAccounts() });
  return (
    <div data-screen="customers">
      <PageHead icon={<Users strokeWidth={2} />} title="Clientes" onRefresh={refresh} />
      <AccountsTable accounts={accounts} loading={loading} onOpen={(account) => detail.openAccount(account)} />
      {isOperator && <RetentionCard />}
      <AccountDrawer isOperator={isOperator} plans={plans} detail={detail} />
    </div>
  );
}
