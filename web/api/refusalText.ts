import { siteHost } from "./buildSettings";

/** Why an account whose role may not use the panel was refused. */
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
