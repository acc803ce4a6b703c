import { siteHost } from "./buildSettings";

export function homePathForRole(role: unknown): string {
  return role === "admin" ? "/admin/events" : "/events";
}

/** Photographers ("admin") and the platform operator ("superuser") may use the panel. */
export function isPanelRole(role: unknown): boolean {
  return role === "admin" || role === "superuser";
}

export function refusalText(role: unknown): string {
  if (role === "customer") {
    return (
      "Esta cuenta es de comprador. El panel es para fotógrafos: activa una suscripción en " +
      `${siteHost}/precios` +
      " para vender tus fotos."
    );
  }
  return "Esta cuenta no tiene acceso al panel de fotógrafo.";
}
