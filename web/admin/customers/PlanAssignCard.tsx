import { Button, Card, Select, Space, Typography } from "antd";
import type { Plan } from "../types";
import { planOptions } from "./planChoice";

interface Props {
  plans: Plan[];
  chosenPlan: string | null;
  onChoose: (code: string) => void;
  hasSubscription: boolean;
  assigning: boolean;
  onAssign: () => void;
}

export function PlanAssignCard({ plans, chosenPlan, onChoose, hasSubscription, assigning, onAssign }: Props) {
  return (
    <Card title="Asignar plan" size="small">
      <Space.Compact style={{ width: "100%" }}>
        <Select
          style={{ flex: 1, minWidth: 0 }}
          placeholder="Seleccionar plan"
          value={chosenPlan ?? undefined}
          options={planOptions(plans)}
          onChange={onChoose}
        />
        <Button type="primary" disabled={!chosenPlan} loading={assigning} onClick={onAssign}>
          {hasSubscription ? "Renovar" : "Asignar"}
        </Button>
      </Space.Compact>
      <Typography.Paragraph type="secondary" style={{ fontSize: 12, margin: "8px 0 0" }}>
        Renovar el mismo plan extiende desde la fecha de vencimiento actual. Cambiar de plan termina el vigente y
        empieza uno nuevo desde hoy.
      </Typography.Paragraph>
    </Card>
  );
}
