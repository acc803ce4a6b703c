import { Button, Card, Divider, Popconfirm, Space, Tag, Typography, Upload } from "antd";
import { ImageIcon, Save, Trash2 } from "lucide-react";
import type { WatermarkSettings } from "../types";
import { WatermarkControls } from "./WatermarkControls";
import { WatermarkPreview } from "./WatermarkPreview";

interface WatermarkCardProps {
  loading: boolean;
  settings: WatermarkSettings;
  onChange: (change: Partial<WatermarkSettings>) => void;
  uploading: boolean;
  removing: boolean;
  saving: boolean;
  /** False while the stored settings are unknown: saving then would store the defaults over them. */
  canSave: boolean;
  onChooseImage: (file: File) => void;
  onRemoveImage: () => void;
  onSave: () => void;
}

export function WatermarkCard(props: WatermarkCardProps) {
  const { settings } = props;
  const hasImage = !!settings.watermarkImageUrl;
  return (
    <Card
      title="Marca de agua"
      loading={props.loading}
      extra={hasImage ? <Tag color="success">Configurada</Tag> : <Tag>Sin marca</Tag>}
    >
      <Typography.Paragraph type="secondary">
        Se dibuja sobre las fotos de tus eventos publicados, en la miniatura y en la vista ampliada. Si no subes
        ninguna, tus fotos se muestran sin marca.
      </Typography.Paragraph>
      <Typography.Text strong style={{ display: "block", marginBottom: 8 }}>
        Imagen
      </Typography.Text>
      <Space wrap>
        <Upload
          accept="image/*"
          maxCount={1}
          showUploadList={false}
          beforeUpload={(file) => {
            props.onChooseImage(file);
            return false;
          }}
        >
          <Button type="primary" icon={<ImageIcon strokeWidth={2} />} loading={props.uploading}>
            {hasImage ? "Cambiar imagen" : "Subir imagen"}
          </Button>
        </Upload>
        {hasImage && (
          <Popconfirm
            title="¿Eliminar la marca de agua?"
            description="Tus fotos se mostrarán sin marca hasta que subas otra."
            okText="Eliminar"
            cancelText="Cancelar"
            onConfirm={props.onRemoveImage}
          >
            <Button danger icon={<Trash2 strokeWidth={2} />} loading={props.removing}>
              Eliminar
            </Button>
          </Popconfirm>
        )}
      </Space>
      <Divider />
      <div style={{ display: "flex", flexWrap: "wrap", gap: 32 }}>
        <WatermarkControls settings={settings} onChange={props.onChange} />
        <div style={{ flex: "0 1 340px", maxWidth: 340 }}>
          <Typography.Text strong style={{ display: "block", marginBottom: 8 }}>
            Vista previa
          </Typography.Text>
          <WatermarkPreview look={settings} />
        </div>
      </div>
      <Button
        type="primary"
        icon={<Save strokeWidth={2} />}
        loading={props.saving}
        disabled={!props.canSave}
        onClick={props.onSave}
        style={{ marginTop: 16 }}
      >
        Guardar marca de agua
      </Button>
    </Card>
  );
}
