import { describe, expect, it } from "vitest";
import type { FileEntry } from "../../host";
import { duplicateNameRefusal, galleryNameRefusal, uploadablePhotos } from "./folderPhotos";

const file = (name: string): FileEntry => ({ name, path: `/fotos/${name}`, size: 10, is_directory: false });
const folder = (name: string): FileEntry => ({ name, path: `/fotos/${name}`, size: 0, is_directory: true });

describe("the photos of a listing", () => {
  it("keeps .jpg, .jpeg, .png and .webp files in any case, in the host's order", () => {
    const entries = [
      folder("webp"),
      folder("x.jpg"),
      file("B.JPG"),
      file("scan.HEIC"),
      file("c.Jpeg"),
      file("a.png"),
      file("d.webp"),
      file("e.jpg.txt"),
    ];
    expect(uploadablePhotos(entries)).toEqual([
      { name: "B.JPG", path: "/fotos/B.JPG" },
      { name: "c.Jpeg", path: "/fotos/c.Jpeg" },
      { name: "a.png", path: "/fotos/a.png" },
      { name: "d.webp", path: "/fotos/d.webp" },
    ]);
  });

  it.each([
    ["only folders", [folder("a"), folder("b.jpg")]],
    ["only HEIC files", [file("a.heic"), file("B.HEIC")]],
  ])("keeps nothing of %s", (_name, entries) => {
    expect(uploadablePhotos(entries)).toEqual([]);
  });
});

describe("two photos with one stored name", () => {
  const refusal = (a: string, b: string) =>
    `Hay dos fotos con el mismo nombre: ${a} y ${b}. Cambia el nombre de una y vuelve a intentarlo.`;

  it.each<[string, string[], string | null]>([
    ["distinct names", ["a.jpg", "b.jpg", "a.b.jpg"], null],
    ["a.jpg and a.png", ["a.jpg", "a.png"], refusal("a.jpg", "a.png")],
    ["a.jpg and a.webp", ["a.jpg", "b.jpg", "a.webp"], refusal("a.jpg", "a.webp")],
    ["names equal but for case", ["IMG_1.JPG", "img_1.png"], refusal("IMG_1.JPG", "img_1.png")],
    ["the first clash in listing order is told", ["b.jpg", "a.jpg", "a.png", "b.png"], refusal("a.jpg", "a.png")],
  ])("%s", (_name, names, text) => {
    expect(duplicateNameRefusal(names.map((name) => ({ name, path: `/f/${name}` })))).toBe(text);
  });
});

describe("names the gallery refuses", () => {
  const refusal = (name: string) =>
    `El nombre de ${name} no es válido para la galería: quita «\\» y vuelve a intentarlo.`;

  it.each<[string, string[], string | null]>([
    ["plain names, dots and blanks included", ["a.jpg", "foto..1.JPG", "mi foto #1.png", "x.webp"], null],
    ["a back slash", ["a.jpg", "back\\slash.jpg"], refusal("back\\slash.jpg")],
    ["a slash", ["a/b.png"], refusal("a/b.png")],
    ["the first in listing order is told", ["b\\1.jpg", "a\\2.jpg"], refusal("b\\1.jpg")],
  ])("%s", (_name, names, text) => {
    expect(galleryNameRefusal(names.map((name) => ({ name, path: `/f/${name}` })))).toBe(text);
  });
});
