import { expect, it } from "vitest";
import { emailBreaks } from "./emailBreaks";

it.each<[string, string[]]>([
  ["ana.gil@x.es", ["ana.", "gil@", "x.", "es"]],
  ["fernandez-villanueva@correo.example.com", ["fernandez-villanueva@", "correo.", "example.", "com"]],
  ["sin-puntos", ["sin-puntos"]],
  // Two signs in a row: no empty piece between them.
  ["a..b@@c", ["a.", ".", "b@", "@", "c"]],
  ["", []],
])("%s breaks into %j", (email, pieces) => {
  expect(emailBreaks(email)).toEqual(pieces);
  expect(pieces.join("")).toBe(email);
});
