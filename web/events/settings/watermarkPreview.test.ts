import { describe, expect, it } from "vitest";
import {
  clampWatermarkGap,
  clampWatermarkSize,
  cssUrl,
  isPadded,
  paddedTileUrl,
  previewLayer,
  watermarkPositionCss,
} from "./watermarkPreview";

const SVG_PREFIX = 'url("data:image/svg+xml;charset=utf-8,';

/** The SVG document inside a tile's url() value. */
function tileSvg(url: string): string {
  expect(url.startsWith(SVG_PREFIX) && url.endsWith('")')).toBe(true);
  return decodeURIComponent(url.slice(SVG_PREFIX.length, -2));
}

function attributes(svg: string, element: string): Record<string, string> {
  const tag = new RegExp(`<${element} ([^>]*?)/?>`).exec(svg)?.[1] ?? "";
  return Object.fromEntries([...tag.matchAll(/([\w:]+)="([^"]*)"/g)].map((m) => [m[1], m[2]]));
}

describe("clamps of the stored values", () => {
  it.each<[unknown, number, number]>([
    // [stored, size, gap]
    [22, 22, 22],
    [70, 50, 60],
    [4, 5, 4],
    [-3, 5, 0],
    [22.5, 23, 23],
    ["30", 30, 30],
    ["abc", 22, 0],
    ["", 22, 0],
    [null, 22, 0],
    [undefined, 22, 0],
    [Number.POSITIVE_INFINITY, 22, 0],
  ])("%j → size %j, gap %j", (stored, size, gap) => {
    expect(clampWatermarkSize(stored)).toBe(size);
    expect(clampWatermarkGap(stored)).toBe(gap);
  });
});

describe("placement", () => {
  it.each([
    ["top-left", "top left"],
    ["top-right", "top right"],
    ["center", "center"],
    ["bottom-left", "bottom left"],
    ["bottom-right", "bottom right"],
    ["tile", "center"],
    ["sideways", "center"],
  ])("%s → %s", (position, css) => {
    expect(watermarkPositionCss(position)).toBe(css);
  });

  it.each([
    ["single", 25, false],
    ["tiled", 0, false],
    ["tiled", 25, true],
    ["tiled", "x", false],
  ] as const)("repetition %s with gap %j is padded: %j", (repetition, gap, padded) => {
    expect(isPadded({ watermarkRepetition: repetition, watermarkGap: gap as number })).toBe(padded);
  });
});

describe("padded tile", () => {
  it("centres an image twice as wide as high in a 25 % margin: 1000 × 500 holding 800 × 400 at 100, 50", () => {
    const svg = tileSvg(paddedTileUrl("data:image/png;base64,AAAA", 2, 25));
    expect(attributes(svg, "svg")).toEqual({ xmlns: "http://www.w3.org/2000/svg", width: "1000", height: "500" });
    expect(attributes(svg, "image")).toEqual({
      href: "data:image/png;base64,AAAA",
      x: "100",
      y: "50",
      width: "800",
      height: "400",
    });
  });

  it("writes unrounded plain decimals", () => {
    const image = attributes(tileSvg(paddedTileUrl("data:,", 3, 50)), "image");
    expect(image).toMatchObject({ width: String(1000 / 1.5), height: String(1000 / 1.5 / 3) });
    const tiny = attributes(tileSvg(paddedTileUrl("data:,", 1e12, 10)), "svg");
    expect(tiny.height).toBe("0.000000001");
  });

  it("keeps a data URL with markup characters inside its attribute", () => {
    const dataUrl = 'data:image/png;name="a&b<c>\'d";base64,AAAA';
    const svg = tileSvg(paddedTileUrl(dataUrl, 1, 10));
    expect(svg).toContain('href="data:image/png;name=&quot;a&amp;b&lt;c&gt;&#39;d&quot;;base64,AAAA"');
    expect(Object.keys(attributes(svg, "image"))).toEqual(["href", "x", "y", "width", "height"]);
  });
});

describe("css url", () => {
  it.each([
    ["https://cdn.test/wm.png", 'url("https://cdn.test/wm.png")'],
    ['https://cdn.test/a") , url("https://evil.test/x', 'url("https://cdn.test/a\\") , url(\\"https://evil.test/x")'],
    ["https://cdn.test/a\\b", 'url("https://cdn.test/a\\\\b")'],
    ["https://cdn.test/a\nb\rc", 'url("https://cdn.test/a\\a b\\d c")'],
  ])("%j → %s", (address, css) => {
    expect(cssUrl(address)).toBe(css);
  });
});

describe("preview layer", () => {
  const IMAGE = "https://cdn.test/wm.png";
  const look = (changes: Partial<Parameters<typeof previewLayer>[0]> = {}) => ({
    watermarkImageUrl: IMAGE,
    watermarkOpacity: 60,
    watermarkSize: 22,
    watermarkGap: 0,
    watermarkPosition: "bottom-right",
    watermarkRepetition: "single",
    ...changes,
  });
  const measured = { address: IMAGE, dataUrl: "data:image/png;base64,AAAA", ratio: 2 };
  const tile = paddedTileUrl(measured.dataUrl, 2, 25);
  const plain = `url("${IMAGE}")`;

  it.each([
    ["once, placed", look(), measured, [plain, "no-repeat", "bottom right", "auto 22%", 0.6]],
    [
      "once, stored position tile",
      look({ watermarkPosition: "tile" }),
      undefined,
      [plain, "no-repeat", "center", "auto 22%", 0.6],
    ],
    [
      "once, size over the range",
      look({ watermarkSize: 70 }),
      undefined,
      [plain, "no-repeat", "bottom right", "auto 50%", 0.6],
    ],
    [
      "pattern without gap",
      look({ watermarkRepetition: "tiled" }),
      measured,
      [plain, "repeat", "center", "auto 22%", 0.6],
    ],
    [
      "pattern with gap, measured",
      look({ watermarkRepetition: "tiled", watermarkGap: 25 }),
      measured,
      [tile, "repeat", "center", "auto 27.5%", 0.6],
    ],
    [
      "pattern with gap, not measured",
      look({ watermarkRepetition: "tiled", watermarkGap: 25 }),
      undefined,
      [plain, "repeat", "center", "auto 22%", 0.6],
    ],
    [
      "pattern with gap, measured for an earlier image",
      look({ watermarkRepetition: "tiled", watermarkGap: 25 }),
      { ...measured, address: "https://cdn.test/old.png" },
      [plain, "repeat", "center", "auto 22%", 0.6],
    ],
    [
      "pattern with a gap over the range",
      look({ watermarkRepetition: "tiled", watermarkGap: 80, watermarkOpacity: 35 }),
      measured,
      [paddedTileUrl(measured.dataUrl, 2, 60), "repeat", "center", "auto 35.2%", 0.35],
    ],
  ] as const)("%s", (_name, settings, measurement, [image, repeat, position, size, opacity]) => {
    expect(previewLayer(settings, measurement)).toEqual({
      backgroundImage: image,
      backgroundRepeat: repeat,
      backgroundPosition: position,
      backgroundSize: size,
      opacity,
    });
  });
});
