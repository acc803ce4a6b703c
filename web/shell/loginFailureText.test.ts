import { expect, it } from "vitest";
import { ApiClientError } from "../api";
import { loginFailureText } from "./loginFailureText";

it.each<[string, unknown, string]>([
  [
    "wrong password",
    new ApiClientError("Invalid credentials", 401, { error: "Invalid credentials" }),
    "Email o contraseña incorrectos",
  ],
  [
    "too many tries",
    new ApiClientError("x", 429, ""),
    "Demasiados intentos. Espera unos minutos e inténtalo de nuevo.",
  ],
  [
    "500 with an error text",
    new ApiClientError("Base de datos caída", 500, { error: "Base de datos caída" }),
    "No pudimos entrar: Base de datos caída",
  ],
  ["500 without a body", new ApiClientError("HTTP 500", 500, ""), "No pudimos entrar: HTTP 500"],
  ["network failure", new TypeError("Failed to fetch"), "No pudimos entrar: Failed to fetch"],
  ["no message", new Error(""), "No pudimos entrar: Error desconocido"],
  ["not an error", undefined, "No pudimos entrar: Error desconocido"],
])("%s", (_name, error, shown) => {
  expect(loginFailureText(error)).toBe(shown);
});
