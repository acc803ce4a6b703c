import { message } from "antd";
import { useCallback, useRef, useState } from "react";
import { errorText, useLatestLoad } from "../../api";
import { assignPlan as sendPlan, loadAccountDetail } from "../api";
import type { OverageBlock, Plan, Subscription, UserAccount, UserQuota } from "../types";
import { userDisplayName } from "../userDisplayName";
import { assignedText, planName, takesPlans } from "./planChoice";

export interface OperatorDetail {
  subscription: Subscription | null;
  quota: UserQuota | null;
  overages: OverageBlock[];
}

const NO_DETAIL: OperatorDetail = { subscription: null, quota: null, overages: [] };

/**
 * The account in the drawer and, for the operator, its subscription, quota and ledger. Only the answers of the
 * latest account opened are taken, so a slow answer never shows another account's figures under this name.
 */
export function useAccountDetail(options: { isOperator: boolean; plans: Plan[]; onAssigned: () => void }) {
  const { isOperator, plans, onAssigned } = options;
  const [selected, setSelected] = useState<UserAccount | null>(null);
  const [drawerOpen, setDrawerOpen] = useState(false);
  const [detail, setDetail] = useState<OperatorDetail>(NO_DETAIL);
  const [chosenPlan, setChosenPlan] = useState<string | null>(null);
  const [assigning, setAssigning] = useState(false);
  const selectedId = useRef<string | null>(null);
  const { loading: detailLoading, load } = useLatestLoad();

  const openAccount = useCallback(
    (account: UserAccount, plan?: string) => {
      selectedId.current = account.id;
      setSelected(account);
      setDrawerOpen(true);
      setChosenPlan(plan ?? account.subscription?.planCode ?? null);
      setDetail(NO_DETAIL);
      if (!isOperator) return;
      void load(
        () => loadAccountDetail(account.id),
        (answer) => setDetail({ subscription: answer.subscription?.subscription ?? null, quota: answer.quota, overages: answer.overages }),
        () => {
          void message.error("Error al cargar el detalle");
        },
      );
    },
    [isOperator, load],
  );

  const assignPlan = async () => {
    const account = selected;
    const code = chosenPlan;
    if (!account || !code || !takesPlans(account)) return;
    setAssigning(true);
    try {
      await sendPlan(account.id, code);
      void message.success(assignedText(planName(plans, code), userDisplayName(account)));
      onAssigned();
      // The operator may have opened another account meanwhile: leave that one on screen.
      if (selectedId.current === account.id) openAccount(account, code);
    } catch (error) {
      void message.error(errorText(error, "Error al asignar el plan"));
    } finally {
      setAssigning(false);
    }
  };

  return {
    selected,
    drawerOpen,
    closeDrawer: () => setDrawerOpen(false),
    detail,
    detailLoading,
    chosenPlan,
    setChosenPlan,
    assigning,
    openAccount,
    assignPlan,
  };
}
