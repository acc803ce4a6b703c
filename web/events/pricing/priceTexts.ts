import { amountText } from "../../format";

// Texts of the new-event page's price block. Amounts are currency units shown with two decimals.

interface Price {
  basePrice: number;
  tiers?: readonly unknown[] | null;
}

/** The explanation above the editor: the price that applies now, when it is known. */
export function effectivePriceHint(effective: Price | null | undefined): string {
  if (!effective) return "Si no guardas nada, el evento usará tu precio por defecto de Ajustes.";
  return (
    `Rellena con el precio que aplica ahora: ${amountText(effective.basePrice)} por foto. ` +
    "Si no guardas nada, el evento usa tu precio por defecto."
  );
}

/** The green line under the editor once a price is fixed. */
export function fixedPriceLine(rule: Price): string {
  const tiers = rule.tiers?.length ?? 0;
  const discounts = tiers > 0 ? ` con ${tiers} descuento(s) por volumen` : "";
  return `Precio fijado: ${amountText(rule.basePrice)} por foto${discounts}. Se guarda al crear el evento.`;
}
