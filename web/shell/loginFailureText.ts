import { ApiClientError } from "../api";

/** The sign-in page's words for a failed sign-in. */
export function loginFailureText(error: unknown): string {
  if (error instanceof ApiClientError && error.status === 401) return "Email o contraseña incorrectos";
  if (error instanceof ApiClientError && error.status === 429) {
    return "Demasiados intentos. Espera unos minutos e inténtalo de nuevo.";
  }
  const said = (error as { message?: unknown } | null | undefined)?.message;
  return `No pudimos entrar: ${typeof said === "string" && said.length > 0 ? said : "Error desconocido"}`;
}
