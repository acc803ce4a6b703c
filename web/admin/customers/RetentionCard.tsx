import { Alert, Button, Card, Popconfirm, Select, Space, Table, Typography } from "antd";
import type { ColumnsType } from "antd/es/table";
import { Eye, Trash2 } from "lucide-react";
import { clipText, countText, isoDay } from "../../format";
import type { RetentionPreviewEvent } from "../types";
import { RETENTION_WINDOWS } from "./retentionState";
import { previewSummary, purgeQuestion } from "./retentionTexts";
import { useRetention } from "./useRetention";

const columns: ColumnsType<RetentionPreviewEvent> = [
  { title: "Evento", dataIndex: "title", render: (title: string) => clipText(title) },
  {
    title: "Carpeta Bunny",
    dataIndex: "bunnyFolder",
    render: (folder: string) => <span style={{ overflowWrap: "anywhere" }}>{clipText(folder)}</span>,
  },
  { title: "Última actividad", dataIndex: "lastActivity", render: (at: string) => isoDay(at) },
  { title: "Fotos", dataIndex: "photos", width: 80, render: (photos: number) => countText(photos) },
];

/** The operator's clean-up of archived events: a dry run first, then the run of what it found. */
export function RetentionCard() {
  const retention = useRetention();
  const { preview, runnable } = retention;
  return (
    <Card
      title="Retención de eventos archivados"
      style={{ marginTop: 16 }}
      extra={
        <Space wrap>
          <Select
            style={{ width: 140 }}
            value={retention.window}
            options={RETENTION_WINDOWS}
            onChange={retention.setWindow}
          />
          <Button
            icon={<Eye strokeWidth={2} />}
            loading={retention.previewing}
            onClick={() => void retention.previewRetention()}
          >
            Previsualizar
          </Button>
          {runnable && (
            <Popconfirm
              title={purgeQuestion(runnable.events.length)}
              description="Se eliminarán las fotos de Bunny y se liberará la cuota. Los eventos quedan como registro. Esta acción no se puede deshacer."
              okText="Purgar"
              okButtonProps={{ danger: true }}
              cancelText="Cancelar"
              onConfirm={() => void retention.runRetention()}
              styles={{ root: { maxWidth: 360 } }}
            >
              <Button danger icon={<Trash2 strokeWidth={2} />} loading={retention.running}>
                Ejecutar limpieza
              </Button>
            </Popconfirm>
          )}
        </Space>
      }
    >
      <Typography.Paragraph type="secondary">
        Los eventos archivados hace más de la ventana seleccionada ocupan storage en Bunny sin servir a nadie. La
        limpieza elimina sus archivos, libera la cuota del fotógrafo y conserva el evento como registro. Usa
        &quot;Previsualizar&quot; antes de ejecutar.
      </Typography.Paragraph>
      {preview &&
        (preview.events.length === 0 ? (
          <Alert type="success" showIcon title="No hay eventos pendientes de retención" />
        ) : (
          <div style={{ display: "flex", flexDirection: "column", gap: 12 }}>
            <Alert type="warning" showIcon title={previewSummary(preview.events)} />
            <Table<RetentionPreviewEvent>
              rowKey="id"
              size="small"
              pagination={false}
              columns={columns}
              dataSource={preview.events}
            />
          </div>
        ))}
    </Card>
  );
}
