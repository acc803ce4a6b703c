import { Card, Progress, Typography } from "antd";
import type { UserQuota } from "../types";
import { quotaView } from "./quotaView";

export function QuotaCard({ quota }: { quota: UserQuota | null }) {
  if (!quota) {
    return (
      <Card title="Cuota" size="small">
        <Typography.Text type="secondary">Sin datos</Typography.Text>
      </Card>
    );
  }
  const view = quotaView(quota);
  return (
    <Card title="Cuota" size="small">
      <div>
        <Typography.Text strong>{view.current}</Typography.Text>
        <Typography.Text type="secondary">{view.ofPlan}</Typography.Text>
      </div>
      <Progress percent={view.percent} status={view.exceeded ? "exception" : "active"} showInfo={false} />
      {view.warning && (
        <div>
          <Typography.Text type="warning">{view.warning}</Typography.Text>
        </div>
      )}
      <Typography.Text type="secondary" style={{ fontSize: 12 }}>
        {view.month}
      </Typography.Text>
    </Card>
  );
}
