import { Card } from "antd";
import { PricingRuleEditor } from "./PricingRuleEditor";
import { usePriceRule, type PriceRuleSource } from "./usePriceRule";

/**
 * A price rule's card: the photographer's default or an event's own. Without a rule the editor offers to create one;
 * `ready` holds the load back until what the rule belongs to has loaded.
 */
export function PriceRuleCard({ source, ready = true }: { source: PriceRuleSource; ready?: boolean }) {
  const { rule, editorRule, save, remove } = usePriceRule(source, ready);
  return (
    <Card title={source.title}>
      <PricingRuleEditor
        rule={editorRule}
        isNew={!rule}
        onSave={save}
        onDelete={rule ? remove : undefined}
        canDelete={!!rule}
        deleteHint={source.deleteHint}
      />
    </Card>
  );
}
