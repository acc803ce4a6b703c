import { describe, expect, it } from "vitest";
import { albumCountLine, albumDeleteDescription, isSingleUnnamedAlbum, renamedTitle } from "./albumRows";

const album = (title: string, photoCount?: number) => ({ title, folder: "SALIDA", photoCount });

describe("albums card", () => {
  it.each([
    [[], false],
    [[album("")], true],
    [[album("   ")], true],
    [[album("Salida")], false],
    [[album(""), album("Meta")], false],
    [[album(""), album("")], false],
  ])("%j is a single unnamed album: %j", (albums, single) => {
    expect(isSingleUnnamedAlbum(albums)).toBe(single);
  });

  it.each([
    [album("Salida", 12), false, "Carpeta: SALIDA · 12 foto(s)"],
    [album("Salida"), false, "Carpeta: SALIDA · 0 foto(s)"],
    [album(" ", 3), true, "Sin álbum con nombre: las fotos son las del evento. · 3 foto(s)"],
  ])("line of %j (single unnamed %j)", (row, single, line) => {
    expect(albumCountLine(row, single)).toBe(line);
  });

  it("delete description counts 0 without photoCount", () => {
    expect(albumDeleteDescription(album("Meta"))).toBe(
      "Se borran del servidor sus 0 foto(s) y sus dorsales. No se puede deshacer; las fotos compradas impiden el borrado.",
    );
  });

  it.each<[string | undefined, string, string | undefined]>([
    ["Meta final", "Meta", "Meta final"],
    ["  Meta final ", "Meta", "Meta final"],
    [" Meta ", "Meta", undefined],
    ["   ", "Meta", undefined],
    [undefined, "Meta", undefined],
    ["Con nombre", "", "Con nombre"],
  ])("edited %j over %j renames to %j", (edited, stored, title) => {
    expect(renamedTitle(edited, stored)).toBe(title);
  });
});
