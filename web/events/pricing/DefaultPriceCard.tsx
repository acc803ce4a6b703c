import { Card } from "antd";
import { PricingRuleEditor } from "./PricingRuleEditor";
import { defaultPriceRule, usePriceRule } from "./usePriceRule";

/** The photographer's default price, which every event without a rule of its own takes. */
export function DefaultPriceCard() {
  const { rule, editorRule, save, remove } = usePriceRule(defaultPriceRule);
  return (
    <Card title="Precio por defecto">
      <PricingRuleEditor
        rule={editorRule}
        isNew={!rule}
        onSave={save}
        onDelete={rule ? remove : undefined}
        canDelete={!!rule}
        deleteHint="Tus eventos sin regla propia pasan al precio por defecto de la plataforma hasta que crees el tuyo."
      />
    </Card>
  );
}
