import { Progress, Space, Typography } from "antd";
import type { WizardStep } from "../types";
import { BatchItemList } from "./BatchItemList";
import type { BatchView } from "./useUploadWizard";
import { WORKING_TITLES } from "./wizardSteps";

const small = { fontSize: 12 } as const;

/** The working steps: the folder, the bar, the counts, the time left and every photo. */
export function BatchProgressPanel({
  step,
  folder,
  view,
}: {
  step: WizardStep;
  folder: string | null;
  view: BatchView;
}) {
  const { converted, done, total, percent, timeLeft } = view;
  return (
    <Space orientation="vertical" size="middle" style={{ width: "100%" }}>
      <Typography.Text type="secondary" style={small}>
        {folder}
      </Typography.Text>
      <Typography.Text strong>{WORKING_TITLES[step]}</Typography.Text>
      <Progress percent={percent} status="active" />
      <Space orientation="vertical" size={0}>
        <Typography.Text type="secondary" style={small}>
          {`${done} de ${total} fotos`}
        </Typography.Text>
        {converted < total && (
          <Typography.Text type="secondary" style={small}>
            {`Preparadas ${converted} de ${total}`}
          </Typography.Text>
        )}
        {timeLeft && (
          <Typography.Text type="secondary" style={small} data-testid="time-left">
            {timeLeft}
          </Typography.Text>
        )}
      </Space>
      <BatchItemList items={view.items} uploading={view.uploading} />
    </Space>
  );
}
