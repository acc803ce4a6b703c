import { Button, Checkbox, Space, Typography } from "antd";
import { FolderOpen } from "lucide-react";
import { iconSize } from "../iconSize";

/** The folder step. */
export function FolderPanel(props: { detectBibs: boolean; onDetectBibs: (on: boolean) => void; onChoose: () => void }) {
  return (
    <Space orientation="vertical" style={{ width: "100%" }}>
      <Typography.Text type="secondary">Elige la carpeta que contiene las fotos de este álbum.</Typography.Text>
      <Button type="primary" icon={<FolderOpen {...iconSize(16)} />} onClick={props.onChoose}>
        Elegir carpeta
      </Button>
      <Checkbox checked={props.detectBibs} onChange={(e) => props.onDetectBibs(e.target.checked)}>
        Detectar dorsales
      </Checkbox>
    </Space>
  );
}
