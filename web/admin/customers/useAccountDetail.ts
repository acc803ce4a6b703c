import { message } from "antd";
import { useCallback, useRef, useState } from "react";
import { errorText, useAction, useLatestLoad } from "../../api";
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
  const selectedId = useRef<string | null>(null);
  const { loading: detailLoading, load } = useLatestLoad();
  const actions = useAction();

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
        (answer) =>
          setDetail({
            subscription: answer.subscription?.subscription ?? null,
            quota: answer.quota,
            overages: answer.overages,
          }),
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
    const outcome = await actions.run("assign", () => sendPlan(account.id, code), {
      success: assignedText(planName(plans, code), userDisplayName(account)),
      failure: (error) => errorText(error, "Error al asignar el plan"),
    });
    if (outcome.state !== "done") return;
    onAssigned();
    // The operator may have opened another account meanwhile: leave that one on screen.
    if (selectedId.current === account.id) openAccount(account, code);
  };

  return {
    selected,
    drawerOpen,
    closeDrawer: () => setDrawerOpen(false),
    detail,
    detailLoading,
    chosenPlan,
    setChosenPlan,
    assigning: actions.busy("assign"),
    openAccount,
    assignPlan,
  };
}
