import { message } from "antd";
import { useCallback, useEffect, useState } from "react";
import { useLatestLoad } from "../../api";
import { listAccounts, listPlans } from "../api";
import type { Plan, UserAccount } from "../types";

/** The customer list and the plans on offer, both asked for at mount. */
export function useAccounts() {
  const [accounts, setAccounts] = useState<UserAccount[]>([]);
  const [plans, setPlans] = useState<Plan[]>([]);
  const { loading, load } = useLatestLoad(true);

  const loadAccounts = useCallback(
    () =>
      load(listAccounts, setAccounts, () => {
        void message.error("Error al cargar clientes");
      }),
    [load],
  );

  useEffect(() => {
    void loadAccounts();
    listPlans().then(setPlans, () => {
      // Without plans the chooser simply offers none.
    });
  }, [loadAccounts]);

  return { accounts, plans, loading, loadAccounts };
}
