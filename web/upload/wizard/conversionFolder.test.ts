import { afterEach, describe, expect, it, vi } from "vitest";
import type { FileEntry } from "../../host";
import { FOREIGN_CONVERSION_FOLDER, conversionMarkerPath, prepareConversionFolder } from "./conversionFolder";

const entry = (name: string, is_directory: boolean): FileEntry => ({
  name,
  path: `/fotos/${name}`,
  size: is_directory ? 0 : 10,
  is_directory,
});

function host(marker: "present" | "absent", cleanup: "ok" | "fails" = "ok") {
  const calls: string[] = [];
  return {
    calls,
    readLocalFile: async (path: string) => {
      calls.push(`read ${path}`);
      if (marker === "absent") throw "Failed to read file: No such file or directory (os error 2)";
      return new Uint8Array([73, 77, 71]);
    },
    cleanupConversions: async (folder: string) => {
      calls.push(`cleanup ${folder}`);
      if (cleanup === "fails") throw "Failed to delete the webp folder: busy";
    },
  };
}

describe("the conversion folder before a batch", () => {
  afterEach(() => vi.restoreAllMocks());

  it.each<[string, FileEntry[], "present" | "absent", string | null, string[]]>([
    ["none there: nothing asked", [entry("a.jpg", false)], "absent", null, []],
    ["a file named webp is no folder", [entry("webp", false), entry("a.jpg", false)], "absent", null, []],
    ["another case is another folder", [entry("WebP", true)], "absent", null, []],
    [
      "the photographer's own: refused, nothing removed",
      [entry("webp", true)],
      "absent",
      FOREIGN_CONVERSION_FOLDER,
      ["read /fotos/webp/.brisalen-conversions"],
    ],
    [
      "one this program left: emptied and reused",
      [entry("a.jpg", false), entry("webp", true)],
      "present",
      null,
      ["read /fotos/webp/.brisalen-conversions", "cleanup /fotos"],
    ],
  ])("%s", async (_name, listing, marker, refusal, calls) => {
    const fake = host(marker);
    expect(await prepareConversionFolder(fake, "/fotos", listing)).toBe(refusal);
    expect(fake.calls).toEqual(calls);
  });

  it("goes on when the clean-up of a marked folder fails, with the warning", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    expect(await prepareConversionFolder(host("present", "fails"), "/fotos", [entry("webp", true)])).toBeNull();
    expect(warn).toHaveBeenCalledWith(
      "No se pudo eliminar la carpeta de conversiones: Failed to delete the webp folder: busy",
    );
  });

  it.each([
    ["/fotos/carrera", "/fotos/carrera/webp/.brisalen-conversions"],
    ["/fotos/carrera/", "/fotos/carrera/webp/.brisalen-conversions"],
    ["/", "/webp/.brisalen-conversions"],
  ])("finds the marker of %j at %j", (folder, path) => {
    expect(conversionMarkerPath(folder)).toBe(path);
  });
});
