// Geometry of the settings page's watermark preview: the stored values as the platform draws them, and the
// background layer that shows them over a sample box.

const SIZE = { min: 5, max: 50, otherwise: 22 };
const GAP = { min: 0, max: 60, otherwise: 0 };
const TILE_WIDTH = 1000;

export interface WatermarkLook {
  watermarkImageUrl: string | null;
  watermarkOpacity: number;
  /** As stored: a value that is not a number previews at the default. */
  watermarkSize: number | string;
  watermarkGap: number | string;
  watermarkPosition: string;
  watermarkRepetition: string;
}

/** The watermark image read for a padded pattern: its bytes as a data URL and width / height, for one address. */
export interface MeasuredImage {
  address: string;
  dataUrl: string;
  ratio: number;
}

export interface PreviewLayer {
  backgroundImage: string;
  backgroundRepeat: "repeat" | "no-repeat";
  backgroundPosition: string;
  backgroundSize: string;
  opacity: number;
}

/** A stored value read as a number: numbers and numeric texts only (an empty text or null is no number). */
function asNumber(value: unknown): number {
  if (typeof value === "number") return value;
  if (typeof value === "string" && value.trim() !== "") return Number(value);
  return Number.NaN;
}

function clamp(value: unknown, range: { min: number; max: number; otherwise: number }): number {
  const number = asNumber(value);
  if (!Number.isFinite(number)) return range.otherwise;
  return Math.min(range.max, Math.max(range.min, Math.round(number)));
}

export function clampWatermarkSize(size: unknown): number {
  return clamp(size, SIZE);
}

export function clampWatermarkGap(gap: unknown): number {
  return clamp(gap, GAP);
}

const POSITION_CSS: Record<string, string> = {
  "top-left": "top left",
  "top-right": "top right",
  center: "center",
  "bottom-left": "bottom left",
  "bottom-right": "bottom right",
};

export function watermarkPositionCss(position: string): string {
  return POSITION_CSS[position] ?? "center";
}

/** A pattern with a gap needs the image measured; only then is it drawn inside a padded tile. */
export function isPadded(look: Pick<WatermarkLook, "watermarkRepetition" | "watermarkGap">): boolean {
  return look.watermarkRepetition === "tiled" && clampWatermarkGap(look.watermarkGap) > 0;
}

/** A CSS url() value; quotes, backslashes and line breaks in the address cannot end it early. */
export function cssUrl(address: string): string {
  const escaped = address
    .replace(/[\\"]/g, "\\$&")
    .replace(/\n/g, "\\a ")
    .replace(/\r/g, "\\d ")
    .replace(/\f/g, "\\c ");
  return `url("${escaped}")`;
}

function xmlAttribute(text: string): string {
  return text
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;")
    .replace(/'/g, "&#39;");
}

/** Decimal notation without an exponent, unrounded. */
function plainNumber(value: number): string {
  const text = String(value);
  return /e/i.test(text) ? value.toFixed(20).replace(/\.?0+$/, "") : text;
}

/** One copy of the image centred in a transparent margin of gap per cent, as an SVG tile for CSS. */
export function paddedTileUrl(dataUrl: string, ratio: number, gap: number): string {
  const height = TILE_WIDTH / ratio;
  const width = TILE_WIDTH / (1 + gap / 100);
  const imageHeight = width / ratio;
  const x = (TILE_WIDTH - width) / 2;
  const y = (height - imageHeight) / 2;
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${TILE_WIDTH}" height="${plainNumber(height)}">` +
    `<image href="${xmlAttribute(dataUrl)}" x="${plainNumber(x)}" y="${plainNumber(y)}" ` +
    `width="${plainNumber(width)}" height="${plainNumber(imageHeight)}"/></svg>`;
  return cssUrl(`data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`);
}

/**
 * The layer drawn over the preview box. A measurement counts only for the address it was made of: while a new image
 * is being measured, the old one's tile must not stand in for it.
 */
export function previewLayer(
  look: WatermarkLook & { watermarkImageUrl: string },
  measured?: MeasuredImage,
): PreviewLayer {
  const size = clampWatermarkSize(look.watermarkSize);
  const gap = clampWatermarkGap(look.watermarkGap);
  const tiled = look.watermarkRepetition === "tiled";
  const current = measured && measured.address === look.watermarkImageUrl ? measured : undefined;
  const tile = tiled && gap > 0 && current ? paddedTileUrl(current.dataUrl, current.ratio, gap) : undefined;
  const scale = tile ? 1 + gap / 100 : 1;
  return {
    backgroundImage: tile ?? cssUrl(look.watermarkImageUrl),
    backgroundRepeat: tiled ? "repeat" : "no-repeat",
    backgroundPosition: tiled ? "center" : watermarkPositionCss(look.watermarkPosition),
    backgroundSize: `auto ${Math.round(size * scale * 10) / 10}%`,
    opacity: look.watermarkOpacity / 100,
  };
}
