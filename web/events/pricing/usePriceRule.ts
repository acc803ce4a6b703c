import { useCallback, useMemo, useRef } from "react";
import { errorText, useAction, useLoadedValue } from "../../api";
import { pricingApi } from "../api";
import type { EffectivePrice, PricingRule } from "../types";
import { newPricingRule } from "./newPricingRule";

/** A rule as loaded, and the price that applies without it; null where there is none. */
export interface LoadedPrice {
  rule: PricingRule | null;
  effective: EffectivePrice | null;
}

/** One kind of price rule: where it is read, whose it is, and what the card says about it. */
export interface PriceRuleSource {
  /** The event the rule belongs to; null for the photographer's default rule. */
  eventId: string | null;
  fetch: () => Promise<LoadedPrice>;
  /** The card's title, and what deleting the rule leads to. */
  title: string;
  deleteHint: string;
  texts: { created: string; saved: string; saveFailed: string; deleted: string; deleteFailed: string };
}

/** The photographer's default rule. The editor starts a new one at the starting price, not at the platform's. */
export const defaultPriceRule: PriceRuleSource = {
  eventId: null,
  fetch: async () => ({ rule: (await pricingApi.defaults()).own, effective: null }),
  title: "Precio por defecto",
  deleteHint: "Tus eventos sin regla propia pasan al precio por defecto de la plataforma hasta que crees el tuyo.",
  texts: {
    created: "Precio por defecto creado",
    saved: "Precio por defecto guardado",
    saveFailed: "Error al guardar el precio por defecto",
    deleted: "Regla por defecto eliminada",
    deleteFailed: "Error al eliminar la regla",
  },
};

/** An event's own rule; without one, the editor starts from the price that applies to the event now. */
export function eventPriceRule(eventId: string): PriceRuleSource {
  return {
    eventId,
    fetch: async () => {
      const entry = (await pricingApi.managed()).events.find((e) => e.id === eventId);
      return { rule: entry?.rule ?? null, effective: entry?.effective ?? null };
    },
    title: "Precio del evento",
    deleteHint: "El evento vuelve a usar tu precio por defecto.",
    texts: {
      created: "Regla de precios creada",
      saved: "Regla de precios guardada",
      saveFailed: "Error al guardar la regla",
      deleted: "Regla eliminada: el evento vuelve a tu precio por defecto",
      deleteFailed: "Error al eliminar la regla",
    },
  };
}

/**
 * A price card's rule: loaded once `ready`, saved and deleted, each followed by a reload. A failed load is not
 * reported and changes nothing; a failed save or deletion is reported and not passed on, so the editor's own busy mark
 * always ends.
 */
export function usePriceRule(source: PriceRuleSource, ready = true) {
  // A rule this card created that no load has shown yet: the next save must find it rather than create another.
  const createdUnseen = useRef(false);
  const { value, reload, change } = useLoadedValue(ready ? source.fetch : null, {
    onAnswer: () => {
      createdUnseen.current = false;
    },
  });
  const actions = useAction();

  const rule = value?.rule ?? null;
  const { eventId } = source;
  // The editor starts over only when this changes: another load answered, or the card's event changed.
  const editorRule = useMemo(() => rule ?? newPricingRule(eventId, value?.effective), [rule, eventId, value]);

  const save = useCallback(
    async (draft: PricingRule) => {
      const values = { basePrice: draft.basePrice, tiers: draft.tiers, isActive: draft.isActive };
      const outcome = await actions.run(
        "save",
        async () => {
          let ruleId = draft.id;
          if (!ruleId && createdUnseen.current) {
            const found = await source.fetch();
            createdUnseen.current = false;
            change(() => found);
            ruleId = found.rule?.id ?? "";
          }
          if (ruleId) {
            await pricingApi.update(ruleId, values);
            return source.texts.saved;
          }
          await pricingApi.create({ eventId: source.eventId, ...values });
          createdUnseen.current = true;
          return source.texts.created;
        },
        { success: (text) => text, failure: (error) => errorText(error, source.texts.saveFailed) },
      );
      if (outcome.state === "done") await reload();
    },
    [source, actions, change, reload],
  );

  const remove = useCallback(async () => {
    if (!rule) return;
    const outcome = await actions.run("remove", () => pricingApi.remove(rule.id), {
      success: source.texts.deleted,
      failure: (error) => errorText(error, source.texts.deleteFailed),
    });
    if (outcome.state === "done") await reload();
  }, [source, rule, actions, reload]);

  return { rule, editorRule, save, remove };
}
