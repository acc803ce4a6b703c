import type { OrderStatus } from "../types";

export interface StatusTag {
  label: string;
  /** A preset colour of the kit's tags; none for the neutral tag. */
  color?: "orange" | "green" | "red";
}

export const orderStatusLabels: Record<string, string> = {
  pending: "Pendiente",
  completed: "Completado",
  cancelled: "Cancelado",
};

export const orderStatusColors: Record<string, StatusTag["color"]> = {
  pending: "orange",
  completed: "green",
  cancelled: "red",
};

/** An unknown status shows as it comes, in a neutral tag. */
export function orderStatusTag(status: string): StatusTag {
  return Object.hasOwn(orderStatusLabels, status)
    ? { label: orderStatusLabels[status] ?? status, color: orderStatusColors[status] }
    : { label: status };
}

export const ORDER_STATUS_OPTIONS: { value: OrderStatus; label: string }[] = [
  { value: "pending", label: "Pendiente" },
  { value: "completed", label: "Completado" },
  { value: "cancelled", label: "Cancelado" },
];
