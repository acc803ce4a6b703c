import { describe, expect, it } from "vitest";
import type { OwnQuota } from "../api";
import { countText } from "../format";
import { quotaBadgeView } from "./quotaBadgeView";

const plan = { name: "Pro" };

// Counts are digit-grouped the way the web view formats numbers, as on every other screen.
const fotos = (n: number) => `${countText(n)} fotos`;

describe("quota badge", () => {
  // The edge reads a missing `remaining` as 0; the view still copes with any field missing.
  it.each<[string, Partial<OwnQuota>, ReturnType<typeof quotaBadgeView>]>([
    ["bypassed", { bypassed: true, plan: null }, { text: "Fotógrafo" }],
    [
      "no plan",
      { bypassed: false, plan: null, remaining: 5000 },
      { color: "red", text: "Sin plan", hint: "Sin suscripción activa: no puedes registrar fotos" },
    ],
    [
      "999 left",
      { plan, remaining: 999, current: 4001, planMax: 5000 },
      { color: "orange", text: fotos(999), hint: `${countText(4001)} de ${fotos(5000)} · plan Pro` },
    ],
    [
      "1000 left",
      { plan, remaining: 1000, current: 4000, planMax: 5000 },
      { color: "green", text: fotos(1000), hint: `${countText(4000)} de ${fotos(5000)} · plan Pro` },
    ],
    [
      "0 left",
      { plan, remaining: 0, current: 5000, planMax: 5000 },
      { color: "red", text: "Sobre techo", hint: `${countText(5000)} de ${fotos(5000)} · plan Pro` },
    ],
    [
      "12000 left",
      { plan, remaining: 12000, current: 8000, planMax: 20000 },
      { color: "green", text: fotos(12000), hint: `${countText(8000)} de ${fotos(20000)} · plan Pro` },
    ],
    [
      "remaining absent",
      { plan, current: 10, planMax: 10 },
      { color: "red", text: "Sobre techo", hint: "10 de 10 fotos · plan Pro" },
    ],
    [
      "over with overage blocks",
      { plan, remaining: -250, overageBlocks: 2, overageMonthlyCostCents: 1250 },
      { color: "red", text: "Sobre techo", hint: "2 bloque(s) de sobreprecio (~12.50 $/mes)" },
    ],
  ])("%s", (_name, quota, view) => {
    expect(quotaBadgeView(quota as OwnQuota)).toEqual(view);
  });
});
