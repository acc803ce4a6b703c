import { Progress, Space, Typography } from "antd";
import { useSyncExternalStore } from "react";
import { OneLineText } from "../../ui";
import type { WizardStep } from "../types";
import { BatchItemList } from "./BatchItemList";
import type { BatchView } from "./useUploadWizard";
import type { ViewStore } from "./viewStore";
import { WORKING_TITLES } from "./wizardSteps";

const small = { fontSize: 12 } as const;

/** The working steps: the folder, the bar, the counts, the time left and every photo; only this panel follows the batch. */
export function BatchProgressPanel({
  step,
  folder,
  progress,
}: {
  step: WizardStep;
  folder: string | null;
  progress: ViewStore<BatchView>;
}) {
  const view = useSyncExternalStore(progress.subscribe, progress.get);
  const { converted, done, total, percent, timeLeft } = view;
  return (
    <Space orientation="vertical" size="middle" style={{ width: "100%" }}>
      <OneLineText text={folder ?? ""} type="secondary" style={small} />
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
      <BatchItemList rows={view.work} uploading={view.uploading} />
    </Space>
  );
}
