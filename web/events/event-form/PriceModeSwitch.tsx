import { Space, Switch, Typography } from "antd";

type PriceMode = "public" | "on_request";

export interface PriceModeSwitchProps {
  value?: string;
  onChange?: (mode: PriceMode) => void;
}

/** On means "A acordar" (price on request); any other value, none included, counts as a defined price. */
export function PriceModeSwitch({ value, onChange }: PriceModeSwitchProps) {
  const onRequest = value === "on_request";
  return (
    <Space size="middle">
      <Typography.Text strong={!onRequest} type={onRequest ? "secondary" : undefined}>
        Con precio definido
      </Typography.Text>
      <Switch
        aria-label="Precio a acordar"
        checked={onRequest}
        onChange={(on) => onChange?.(on ? "on_request" : "public")}
      />
      <Typography.Text strong={onRequest} type={onRequest ? undefined : "secondary"}>
        A acordar
      </Typography.Text>
    </Space>
  );
}
