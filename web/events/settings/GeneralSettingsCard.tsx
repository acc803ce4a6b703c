import { Button, Card, Input, Tag, Typography } from "antd";
import { CircleCheck, KeyRound, Save } from "lucide-react";

interface GeneralSettingsCardProps {
  loading: boolean;
  whatsappNumber: string;
  saving: boolean;
  canSave: boolean;
  onSave: () => void;
}

/**
 * The number customers' order messages go to. No request of the service stores it, so it is shown, not edited: the
 * card's "Guardar" stores the watermark values only, and its toast must not pass for the number being saved.
 */
export function GeneralSettingsCard({ loading, whatsappNumber, saving, canSave, onSave }: GeneralSettingsCardProps) {
  return (
    <Card title="Configuración General" loading={loading}>
      <div style={{ marginBottom: 16 }}>
        <Typography.Text strong>Estado:</Typography.Text>{" "}
        <Tag color="success" icon={<CircleCheck strokeWidth={2} />}>
          Conectado
        </Tag>
      </div>
      <Typography.Text strong style={{ display: "block", marginBottom: 4 }}>
        Número de WhatsApp (para checkout)
      </Typography.Text>
      <Input
        prefix={<KeyRound strokeWidth={2} />}
        placeholder="+584141234567"
        value={whatsappNumber}
        readOnly
        aria-label="Número de WhatsApp (para checkout)"
        style={{ maxWidth: 360 }}
      />
      <Typography.Text type="secondary" style={{ display: "block", fontSize: 12, marginTop: 4 }}>
        Número al que se enviarán los mensajes de pedido
      </Typography.Text>
      <Typography.Text type="secondary" style={{ display: "block", fontSize: 12 }}>
        Este número no se cambia desde aquí: el botón «Guardar» solo guarda la marca de agua.
      </Typography.Text>
      <Button
        type="primary"
        icon={<Save strokeWidth={2} />}
        loading={saving}
        disabled={!canSave}
        onClick={onSave}
        style={{ marginTop: 16 }}
      >
        Guardar
      </Button>
    </Card>
  );
}
