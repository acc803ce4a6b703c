import { describe, expect, it } from "vitest";
import { folderSlug } from "./folderSlug";

describe("folderSlug", () => {
  it.each([
    ["Maratón San Sebastián 2024", "MARATON-SAN-SEBASTIAN-2024"],
    ["-- Ñandú & Co. --", "NANDU-CO"],
    ["  Salida 10K  ", "SALIDA-10K"],
    ["straße", "STRASSE"],
    ["Çağlayan Örnek", "CAGLAYAN-ORNEK"],
    ["a\t\u00a0\u3000b", "A-B"],
    ["a - - b", "A-B"],
    ["a_b.c/d", "ABCD"],
    ["Øresund Łódź", "RESUND-ODZ"],
    ["10 km 🏃 final", "10-KM-FINAL"],
    // Titles with no Latin letter or digit give no folder at all.
    ["¡¡¡!!!", ""],
    ["Москва", ""],
    ["Αθήνα", ""],
    ["   ", ""],
    ["---", ""],
    ["", ""],
  ])("%j → %j", (title, folder) => {
    expect(folderSlug(title)).toBe(folder);
  });
});
