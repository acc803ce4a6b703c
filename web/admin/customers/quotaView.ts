import { centsText, countText, wholePercent } from "../../format";
import type { UserQuota } from "../types";

export interface QuotaView {
  /** The stored photos, in the line's strong part. */
  current: string;
  /** The rest of the line, in secondary text: " de 5,000 fotos". */
  ofPlan: string;
  /** Filled part of the bar, 0 to 100. */
  percent: number;
  /** Over the plan: the bar in the error style and the warning line shown. */
  exceeded: boolean;
  warning: string | null;
  month: string;
}

/** Share of the plan in use, whole percent (halves up), at most 100; without a plan size, full once anything is stored. */
export function quotaPercent(current: number, planMax: number | null): number {
  if (planMax !== null && planMax > 0) return Math.min(100, wholePercent(current, planMax));
  return current > 0 ? 100 : 0;
}

export function quotaView(quota: UserQuota): QuotaView {
  const exceeded = quota.exceededBy > 0;
  const planMax = quota.planMax === null ? "—" : countText(quota.planMax);
  const limit = quota.monthlyLimit === null ? "" : ` / ${countText(quota.monthlyLimit)}`;
  return {
    current: countText(quota.current),
    ofPlan: ` de ${planMax} fotos`,
    percent: quotaPercent(quota.current, quota.planMax),
    exceeded,
    warning: exceeded
      ? `${countText(quota.exceededBy)} fotos sobre el plan · ${quota.overageBlocks} bloque(s) ≈ ${centsText(quota.overageMonthlyCostCents)} $/mes`
      : null,
    month: `Este mes: ${countText(quota.monthlyCurrent)}${limit}`,
  };
}
