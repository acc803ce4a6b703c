import { message } from "antd";
import { useLoadedValue } from "../../api";
import { listAccounts, listPlans } from "../api";
import type { Plan, UserAccount } from "../types";

const NONE: never[] = [];

/** The customer list and the plans on offer, both asked for at mount. */
export function useAccounts() {
  const accounts = useLoadedValue<UserAccount[]>(listAccounts, {
    onFailure: () => void message.error("Error al cargar clientes"),
  });
  // Without plans the chooser simply offers none.
  const plans = useLoadedValue<Plan[]>(listPlans);

  return {
    accounts: accounts.value ?? NONE,
    plans: plans.value ?? NONE,
    loading: accounts.loading,
    loadAccounts: accounts.reload,
    refresh: accounts.refresh,
  };
}
