import { describe, expect, it } from "vitest";
import { homePathForRole, isPanelRole, refusalText } from "./roles";

describe("roles", () => {
  it.each<[unknown, string, boolean]>([
    ["admin", "/admin/events", true],
    ["superuser", "/events", true],
    ["customer", "/events", false],
    ["Admin", "/events", false],
    [undefined, "/events", false],
  ])("%s", (role, home, panel) => {
    expect(homePathForRole(role)).toBe(home);
    expect(isPanelRole(role)).toBe(panel);
  });

  it("names the site's pricing page to a customer", () => {
    expect(refusalText("customer")).toBe(
      "Esta cuenta es de comprador. El panel es para fotógrafos: activa una suscripción en brisalen.com/precios para vender tus fotos.",
    );
    expect(refusalText("editor")).toBe("Esta cuenta no tiene acceso al panel de fotógrafo.");
  });
});
