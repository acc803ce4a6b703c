import { Card, message } from "antd";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { errorText } from "../../api";
import { pricingApi } from "../api";
import { newPricingRule } from "./newPricingRule";
import { PricingRuleEditor } from "./PricingRuleEditor";
import type { EffectivePrice, PricingRule } from "../types";

interface EventPrice {
  rule: PricingRule | null;
  effective: EffectivePrice | null;
}

async function fetchEventPrice(eventId: string): Promise<EventPrice> {
  const answer = await pricingApi.managed();
  const entry = answer?.events?.find((e) => e.id === eventId);
  return { rule: entry?.rule ?? null, effective: entry?.effective ?? null };
}

/** The event's own price rule; without one, the editor offers to create it from the price that applies now. */
export function EventPriceCard({ eventId, ready }: { eventId: string; ready: boolean }) {
  const [price, setPrice] = useState<EventPrice>();
  // A rule this page created that no price load has shown yet: the next save must find it rather than create another.
  const createdUnseen = useRef(false);

  // A failed price load changes nothing.
  const loadPrice = useCallback(
    () =>
      fetchEventPrice(eventId).then(
        (loaded) => {
          createdUnseen.current = false;
          setPrice(loaded);
        },
        () => undefined,
      ),
    [eventId],
  );

  useEffect(() => {
    if (ready) void loadPrice();
  }, [ready, loadPrice]);

  const rule = price?.rule ?? null;
  const editorRule = useMemo(() => rule ?? newPricingRule(eventId, price?.effective), [rule, eventId, price]);

  const saveRule = async (draft: PricingRule) => {
    const values = { basePrice: draft.basePrice, tiers: draft.tiers, isActive: draft.isActive };
    try {
      let ruleId = draft.id;
      if (!ruleId && createdUnseen.current) {
        const found = await fetchEventPrice(eventId);
        createdUnseen.current = false;
        setPrice(found);
        ruleId = found.rule?.id ?? "";
      }
      if (ruleId) {
        await pricingApi.update(ruleId, values);
        void message.success("Regla de precios guardada");
      } else {
        await pricingApi.create({ eventId, ...values });
        createdUnseen.current = true;
        void message.success("Regla de precios creada");
      }
    } catch (error) {
      void message.error(errorText(error, "Error al guardar la regla"));
      return;
    }
    await loadPrice();
  };

  const deleteRule = async () => {
    if (!rule) return;
    try {
      await pricingApi.remove(rule.id);
      void message.success("Regla eliminada: el evento vuelve a tu precio por defecto");
    } catch (error) {
      void message.error(errorText(error, "Error al eliminar la regla"));
      return;
    }
    await loadPrice();
  };

  return (
    <Card title="Precio del evento">
      <PricingRuleEditor
        rule={editorRule}
        isNew={!rule}
        onSave={saveRule}
        onDelete={rule ? deleteRule : undefined}
        canDelete={!!rule}
        deleteHint="El evento vuelve a usar tu precio por defecto."
      />
    </Card>
  );
}
