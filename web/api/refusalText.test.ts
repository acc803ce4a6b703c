import { expect, it } from "vitest";
import { refusalText } from "./refusalText";

it("names the site's pricing page to a customer", () => {
  expect(refusalText("customer")).toBe(
    "Esta cuenta es de comprador. El panel es para fotógrafos: activa una suscripción en brisalen.com/precios para vender tus fotos.",
  );
  expect(refusalText("editor")).toBe("Esta cuenta no tiene acceso al panel de fotógrafo.");
});
