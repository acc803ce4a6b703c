import { Card } from "antd";
import { useMemo } from "react";
import { PricingRuleEditor } from "./PricingRuleEditor";
import { eventPriceRule, usePriceRule } from "./usePriceRule";

/** The event's own price rule; without one, the editor offers to create it from the price that applies now. */
export function EventPriceCard({ eventId, ready }: { eventId: string; ready: boolean }) {
  const source = useMemo(() => eventPriceRule(eventId), [eventId]);
  const { rule, editorRule, save, remove } = usePriceRule(source, ready);
  return (
    <Card title="Precio del evento">
      <PricingRuleEditor
        rule={editorRule}
        isNew={!rule}
        onSave={save}
        onDelete={rule ? remove : undefined}
        canDelete={!!rule}
        deleteHint="El evento vuelve a usar tu precio por defecto."
      />
    </Card>
  );
}
