import { countText } from "../countText";

export interface PlanFields {
  code: string;
  name: string;
  maxPhotos: number;
}

export interface PlanOption {
  value: string;
  label: string;
}

export function planOptions(plans: readonly PlanFields[]): PlanOption[] {
  return plans.map((plan) => ({ value: plan.code, label: `${plan.name} — ${countText(plan.maxPhotos)} fotos` }));
}

/** The loaded plan's name for a code; the code itself when no loaded plan has it. */
export function planName(plans: readonly PlanFields[], code: string): string {
  return plans.find((plan) => plan.code === code)?.name ?? code;
}

export function assignedText(plan: string, user: string): string {
  return `Plan ${plan} asignado a ${user}`;
}
