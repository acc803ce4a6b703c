import { message } from "antd";
import { useCallback, useEffect, useRef, useState } from "react";
import { useLatestLoad } from "../../api";
import { listAccounts, listPlans } from "../api";
import type { Plan, UserAccount } from "../types";

/** The customer list and the plans on offer, both asked for at mount. */
export function useAccounts() {
  const [accounts, setAccounts] = useState<UserAccount[]>([]);
  const [plans, setPlans] = useState<Plan[]>([]);
  const { loading, load } = useLatestLoad(true);
  const running = useRef(0);

  const loadAccounts = useCallback(async () => {
    running.current += 1;
    try {
      await load(listAccounts, setAccounts, () => {
        void message.error("Error al cargar clientes");
      });
    } finally {
      running.current -= 1;
    }
  }, [load]);

  /** "Actualizar": nothing while a load runs, which brings the list anyway. */
  const refresh = useCallback(() => {
    if (running.current === 0) void loadAccounts();
  }, [loadAccounts]);

  useEffect(() => {
    void loadAccounts();
    listPlans().then(setPlans, () => {
      // Without plans the chooser simply offers none.
    });
  }, [loadAccounts]);

  return { accounts, plans, loading, loadAccounts, refresh };
}
