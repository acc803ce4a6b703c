import { Card, Drawer, Skeleton } from "antd";
import { DetailList } from "../DetailList";
import type { Plan, UserAccount } from "../types";
import { userDisplayName } from "../userDisplayName";
import { accountRows } from "./detailRows";
import { OverageLedgerCard } from "./OverageLedgerCard";
import { PlanAssignCard } from "./PlanAssignCard";
import { takesPlans } from "./planChoice";
import { QuotaCard } from "./QuotaCard";
import { SubscriptionCard } from "./SubscriptionCard";
import type { useAccountDetail } from "./useAccountDetail";

interface Props {
  isOperator: boolean;
  plans: Plan[];
  detail: ReturnType<typeof useAccountDetail>;
}

export function AccountDrawer({ isOperator, plans, detail }: Props) {
  const { selected } = detail;
  return (
    <Drawer
      size={560}
      title={selected ? userDisplayName(selected) : undefined}
      open={detail.drawerOpen}
      onClose={detail.closeDrawer}
      styles={{ header: { overflowWrap: "anywhere" } }}
    >
      {detail.detailLoading ? (
        <Skeleton active />
      ) : (
        selected && <AccountCards account={selected} isOperator={isOperator} plans={plans} detail={detail} />
      )}
    </Drawer>
  );
}

function AccountCards({ account, isOperator, plans, detail }: Props & { account: UserAccount }) {
  const { subscription, quota, overages } = detail.detail;
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 16 }}>
      <Card title="Cuenta" size="small">
        <DetailList rows={accountRows(account)} />
      </Card>
      {isOperator && (
        <>
          <SubscriptionCard subscription={subscription} />
          <QuotaCard quota={quota} />
          <OverageLedgerCard blocks={overages} />
          {takesPlans(account) && (
            <PlanAssignCard
              plans={plans}
              chosenPlan={detail.chosenPlan}
              onChoose={detail.setChosenPlan}
              hasSubscription={subscription !== null}
              assigning={detail.assigning}
              onAssign={() => void detail.assignPlan()}
            />
          )}
        </>
      )}
    </div>
  );
}
