import { Card, Typography } from "antd";
import { DetailList } from "../DetailList";
import type { Subscription } from "../types";
import { subscriptionRows } from "./detailRows";

export function SubscriptionCard({ subscription }: { subscription: Subscription | null }) {
  return (
    <Card title="Suscripción" size="small">
      {subscription ? (
        <DetailList rows={subscriptionRows(subscription)} />
      ) : (
        <Typography.Text type="secondary">Sin suscripción activa</Typography.Text>
      )}
    </Card>
  );
}
