import { Card, message } from "antd";
import { useCallback, useEffect, useMemo, useState } from "react";
import { errorText } from "../../api";
import { pricingApi } from "../api";
import { newPricingRule } from "./newPricingRule";
import { PricingRuleEditor } from "./PricingRuleEditor";
import type { PricingRule } from "../types";

/** The photographer's default price, which every event without a rule of its own takes. */
export function DefaultPriceCard() {
  const [own, setOwn] = useState<PricingRule | null>(null);

  // A failure is not reported: the rule shown before stays.
  const loadDefaultPricing = useCallback(
    () =>
      pricingApi.defaults().then(
        (answer) => setOwn(answer?.own ?? null),
        () => undefined,
      ),
    [],
  );

  useEffect(() => {
    void loadDefaultPricing();
  }, [loadDefaultPricing]);

  const editorRule = useMemo(() => own ?? newPricingRule(null), [own]);

  const saveDefaultPricing = async (rule: PricingRule) => {
    const values = { basePrice: rule.basePrice, tiers: rule.tiers, isActive: rule.isActive };
    try {
      if (rule.id) {
        await pricingApi.update(rule.id, values);
        void message.success("Precio por defecto guardado");
      } else {
        await pricingApi.create({ eventId: null, ...values });
        void message.success("Precio por defecto creado");
      }
    } catch (error) {
      void message.error(errorText(error, "Error al guardar el precio por defecto"));
      return;
    }
    await loadDefaultPricing();
  };

  const deleteDefaultPricing = async (ruleId: string) => {
    try {
      await pricingApi.remove(ruleId);
      void message.success("Regla por defecto eliminada");
    } catch (error) {
      void message.error(errorText(error, "Error al eliminar la regla"));
      return;
    }
    await loadDefaultPricing();
  };

  return (
    <Card title="Precio por defecto">
      <PricingRuleEditor
        rule={editorRule}
        isNew={!own}
        onSave={saveDefaultPricing}
        onDelete={own ? () => deleteDefaultPricing(own.id) : undefined}
        canDelete={!!own}
        deleteHint="Tus eventos sin regla propia pasan al precio por defecto de la plataforma hasta que crees el tuyo."
      />
    </Card>
  );
}
