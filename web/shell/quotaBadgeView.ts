import type { OwnQuota } from "../api";
import { centsText, clipText, countText } from "../format";

export interface QuotaBadgeView {
  /** A preset colour of the kit's tags; none for the neutral tag. */
  color?: "red" | "orange" | "green";
  text: string;
  hint?: string;
}

/** The badge's photo counts are grouped like every other count; the locale is a parameter only so tests can pin one. */
export function quotaBadgeView(quota: OwnQuota, locale?: string): QuotaBadgeView {
  const count = (value: number) => countText(value, locale);
  if (quota.bypassed === true) return { text: "Fotógrafo" };
  if (!quota.plan) {
    return { color: "red", text: "Sin plan", hint: "Sin suscripción activa: no puedes registrar fotos" };
  }
  const remaining = quota.remaining ?? 0;
  const color = remaining <= 0 ? "red" : remaining < 1000 ? "orange" : "green";
  const text = remaining <= 0 ? "Sobre techo" : `${count(remaining)} fotos`;
  const blocks = quota.overageBlocks ?? 0;
  const hint =
    blocks > 0
      ? `${blocks} bloque(s) de sobreprecio (~${centsText(quota.overageMonthlyCostCents ?? 0)} $/mes)`
      : `${count(quota.current ?? 0)} de ${count(quota.planMax ?? 0)} fotos · plan ${clipText(quota.plan.name)}`;
  return { color, text, hint };
}
