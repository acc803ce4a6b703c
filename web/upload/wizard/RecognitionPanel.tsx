import { Alert, Button, Progress, Space, Typography } from "antd";
import { recognitionCountText, recognitionPercent } from "./recognitionProgress";
import type { RecognitionStatus } from "../types";

/** The recognition step: the back end's recognition progress for the whole event. */
export function RecognitionPanel({ status, onLeave }: { status: RecognitionStatus | null; onLeave: () => void }) {
  return (
    <Space orientation="vertical" size="middle" style={{ width: "100%" }}>
      <Typography.Text strong>Analizando dorsales…</Typography.Text>
      <Progress percent={recognitionPercent(status)} status="active" />
      <Typography.Text type="secondary" style={{ fontSize: 12 }}>
        {recognitionCountText(status)}
      </Typography.Text>
      <Alert
        type="info"
        showIcon
        title="El análisis sigue en el servidor"
        description="Puedes cerrar este diálogo: el reconocimiento continúa en segundo plano y los dorsales van apareciendo en la galería. El evento solo se puede publicar cuando todo el análisis termine."
      />
      <Button onClick={onLeave}>Dejar en segundo plano</Button>
    </Space>
  );
}
