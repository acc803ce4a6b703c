import { Button, Space, Typography } from "antd";
import { RotateCw } from "lucide-react";
import type { EventsEmptyState } from "./eventsEmptyState";

/** The events table's empty area: why it is empty, and after a failed load a way to ask again. */
export function EventsEmptyText({ state, onRetry }: { state: EventsEmptyState; onRetry: () => void }) {
  if (state.kind === "pending") return null;
  if (state.kind !== "failed") return <Typography.Text type="secondary">{state.text}</Typography.Text>;
  return (
    <Space orientation="vertical" align="center" data-events-load-failed="">
      <Typography.Text type="danger">{state.text}</Typography.Text>
      <Button icon={<RotateCw strokeWidth={2} />} onClick={onRetry}>
        Reintentar
      </Button>
    </Space>
  );
}
