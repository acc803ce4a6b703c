import { Button, Card, Space, Tag, Typography } from "antd";
import { RotateCcw } from "lucide-react";
import { bibConfigLine } from "./recognitionTexts";
import type { BibConfig } from "../types";

interface BibCardProps {
  config: BibConfig | null | undefined;
  retrying: boolean;
  onRetry: () => void;
}

export function BibCard({ config, retrying, onRetry }: BibCardProps) {
  return (
    <Card title="Dorsales" extra={config ? <Tag color="green">Configurado</Tag> : <Tag>Sin configurar</Tag>}>
      <Space orientation="vertical" style={{ width: "100%" }}>
        <Typography.Text type="secondary">
          La longitud de dorsal y la placa de referencia se fijan al subir las fotos de un álbum (paso «Dorsal»). El
          motor lee los dorsales aunque no haya referencia; con ella verifica cada dígito contra la tipografía del
          evento.
        </Typography.Text>
        {config && <Typography.Text>{bibConfigLine(config)}</Typography.Text>}
        <Button
          icon={<RotateCcw size={15} strokeWidth={2} style={{ width: 15, height: 15 }} />}
          loading={retrying}
          onClick={onRetry}
        >
          Reintentar análisis de dorsales
        </Button>
      </Space>
    </Card>
  );
}
