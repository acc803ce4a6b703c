import { expect, it } from "vitest";
import { countText } from "../../format";
import { planName, planOptions, takesPlans } from "./planChoice";

const plans = [
  { code: "starter", name: "Inicial", maxPhotos: 5000 },
  { code: "studio", name: "Estudio", maxPhotos: 100000 },
];

it("offers each loaded plan by code, labelled with its name and size", () => {
  expect(planOptions(plans)).toEqual([
    { value: "starter", label: `Inicial — ${countText(5000)} fotos` },
    { value: "studio", label: `Estudio — ${countText(100000)} fotos` },
  ]);
});

it.each([
  ["studio", "Estudio"],
  ["gold", "gold"],
])("names plan %s as %s", (code, name) => {
  expect(planName(plans, code)).toBe(name);
});

it.each<[string | undefined, boolean]>([
  ["admin", true],
  ["customer", false],
  ["superuser", false],
  [undefined, false],
])("an account of role %s takes plans: %s", (role, takes) => {
  expect(takesPlans({ role })).toBe(takes);
});
