import { centsText, countText, isoDay } from "../../format";
import type { Subscription, UserAccount } from "../types";

/** One line of a card's one-column list. */
export interface DetailRow {
  label: string;
  value: string;
}

export const activeLabel = (isActive: boolean) => (isActive ? "Activo" : "Inactivo");

export function accountRows(
  account: Pick<UserAccount, "email" | "whatsappNumber" | "isActive" | "createdAt">,
): DetailRow[] {
  return [
    { label: "Email", value: account.email },
    { label: "WhatsApp", value: account.whatsappNumber || "—" },
    { label: "Estado", value: activeLabel(account.isActive) },
    { label: "Registro", value: isoDay(account.createdAt) },
  ];
}

export function subscriptionRows({ plan, startedAt, expiresAt }: Subscription): DetailRow[] {
  return [
    { label: "Plan", value: `${plan.name} (${plan.code})` },
    { label: "Fotos incluidas", value: countText(plan.maxPhotos) },
    { label: "Inicio", value: isoDay(startedAt) },
    { label: "Vence", value: isoDay(expiresAt) },
    {
      label: "Bloque de sobreprecio",
      value: `${countText(plan.overageBlockSize)} fotos · ${centsText(plan.overagePriceCents)} $/mes`,
    },
  ];
}
