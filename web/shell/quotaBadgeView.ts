import { type OwnQuota } from "../api";
import { centsText, clipText, countText } from "../format";

export interface QuotaBadgeView {
  /** A preset colour of the kit's tags; none for the neutral tag. */
  color?: "red" | "orange" | "green";
  text: string;
  hint?: string;
}

export function quotaBadgeView(quota: OwnQuota): QuotaBadgeView {
  if (quota.bypassed === true) return { text: "Fotógrafo" };
  if (!quota.plan) {
    return { color: "red", text: "Sin plan", hint: "Sin suscripción activa: no puedes registrar fotos" };
  }
  const remaining = quota.remaining ?? 0;
  const color = remaining <= 0 ? "red" : remaining < 1000 ? "orange" : "green";
  const text = remaining <= 0 ? "Sobre techo" : `${countText(remaining)} fotos`;
  const blocks = quota.overageBlocks ?? 0;
  const hint =
    blocks > 0
      ? `${blocks} bloque(s) de sobreprecio (~${centsText(quota.overageMonthlyCostCents ?? 0)} $/mes)`
      : `${countText(quota.current ?? 0)} de ${countText(quota.planMax ?? 0)} fotos · plan ${clipText(quota.plan.name)}`;
  return { color, text, hint };
}
