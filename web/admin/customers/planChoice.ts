import { clipText, countText } from "../../format";
import type { Plan, UserAccount } from "../types";

export interface PlanOption {
  value: string;
  label: string;
}

/** Plans are for photographers (role "admin") only; an account without a role is not one. */
export function takesPlans(account: Pick<UserAccount, "role">): boolean {
  return account.role === "admin";
}

export function planOptions(plans: readonly Plan[]): PlanOption[] {
  return plans.map((plan) => ({
    value: plan.code,
    label: `${clipText(plan.name)} — ${countText(plan.maxPhotos)} fotos`,
  }));
}

/** The loaded plan's name for a code; the code itself when no loaded plan has it. */
export function planName(plans: readonly Plan[], code: string): string {
  return plans.find((plan) => plan.code === code)?.name ?? code;
}

export function assignedText(plan: string, user: string): string {
  return `Plan ${plan} asignado a ${user}`;
}
