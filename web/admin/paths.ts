// Every request path of the administration pages. Each identifier is encoded as one segment, so an id taken from an
// answer cannot reach another route.
import { apiPath } from "../api";

export type OrderAction = "complete" | "cancel";

export const adminPaths = {
  subscription: (accountId: string) => apiPath`/users/${accountId}/subscription`,
  quota: (accountId: string) => apiPath`/users/${accountId}/quota`,
  overages: (accountId: string) => apiPath`/users/${accountId}/overages`,
  orderAction: (orderId: string, action: OrderAction) => apiPath`/orders/${orderId}/${action}`,
};
