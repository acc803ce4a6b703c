import { describe, expect, it } from "vitest";
import type { OwnQuota } from "../api";
import { quotaBadgeView } from "./quotaBadgeView";

const plan = { name: "Pro" };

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
      { color: "orange", text: "999 fotos", hint: "4001 de 5000 fotos · plan Pro" },
    ],
    [
      "1000 left",
      { plan, remaining: 1000, current: 4000, planMax: 5000 },
      { color: "green", text: "1000 fotos", hint: "4000 de 5000 fotos · plan Pro" },
    ],
    [
      "0 left",
      { plan, remaining: 0, current: 5000, planMax: 5000 },
      { color: "red", text: "Sobre techo", hint: "5000 de 5000 fotos · plan Pro" },
    ],
    ["remaining absent", { plan, current: 10, planMax: 10 }, { color: "red", text: "Sobre techo", hint: "10 de 10 fotos · plan Pro" }],
    [
      "over with overage blocks",
      { plan, remaining: -250, overageBlocks: 2, overageMonthlyCostCents: 1250 },
      { color: "red", text: "Sobre techo", hint: "2 bloque(s) de sobreprecio (~12.50 $/mes)" },
    ],
  ])("%s", (_name, quota, view) => {
    expect(quotaBadgeView(quota as OwnQuota)).toEqual(view);
  });
});
