import { describe, expect, it } from "vitest";
import { effectivePriceHint, fixedPriceLine } from "./priceTexts";

describe("price texts", () => {
  it.each([
    [
      { basePrice: 12.5, tiers: [] },
      "Rellena con el precio que aplica ahora: 12.50 $ por foto. Si no guardas nada, el evento usa tu precio por defecto.",
    ],
    [null, "Si no guardas nada, el evento usará tu precio por defecto de Ajustes."],
    [undefined, "Si no guardas nada, el evento usará tu precio por defecto de Ajustes."],
  ])("hint for %j", (effective, hint) => {
    expect(effectivePriceHint(effective)).toBe(hint);
  });

  it.each([
    [{ basePrice: 15, tiers: [] }, "Precio fijado: 15.00 $ por foto. Se guarda al crear el evento."],
    [
      {
        basePrice: 9.5,
        tiers: [
          { minQty: 5, discountPct: 10 },
          { minQty: 20, discountPct: 20 },
        ],
      },
      "Precio fijado: 9.50 $ por foto con 2 descuento(s) por volumen. Se guarda al crear el evento.",
    ],
  ])("fixed %j", (rule, line) => {
    expect(fixedPriceLine(rule)).toBe(line);
  });
});
