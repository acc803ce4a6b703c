import { Flex, Progress, Space, Typography } from "antd";
import { batchProgress } from "./batchProgress";
import type { WizardItem, WizardStep } from "../types";
import { STATUS_LABELS, WORKING_TITLES } from "./wizardSteps";

const small = { fontSize: 12 } as const;

/** The working steps: the folder, the bar, the count and every photo. */
export function BatchProgressPanel({
  step,
  folder,
  items,
}: {
  step: WizardStep;
  folder: string | null;
  items: WizardItem[];
}) {
  const { done, total, percent } = batchProgress(items);
  return (
    <Space orientation="vertical" size="middle" style={{ width: "100%" }}>
      <Typography.Text type="secondary" style={small}>
        {folder}
      </Typography.Text>
      <Typography.Text strong>{WORKING_TITLES[step]}</Typography.Text>
      <Progress percent={percent} status="active" />
      <Typography.Text type="secondary" style={small}>
        {`${done} de ${total} fotos`}
      </Typography.Text>
      <div style={{ maxHeight: 340, overflowY: "auto" }} data-testid="batch-items">
        {items.map((item) => (
          <Flex key={item.path} justify="space-between" gap={16} style={{ padding: "2px 0" }}>
            <Typography.Text type="secondary" style={{ ...small, minWidth: 0 }} ellipsis>
              {item.name}
            </Typography.Text>
            <Typography.Text type="secondary" style={{ ...small, flexShrink: 0 }}>
              {STATUS_LABELS[item.status]}
            </Typography.Text>
          </Flex>
        ))}
      </div>
    </Space>
  );
}
