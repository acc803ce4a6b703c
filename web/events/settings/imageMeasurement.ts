import { readDataUrl } from "../event-form/readDataUrl";

/** An image fetched as a data URL, with its natural width divided by its height. */
export interface ImageMeasure {
  dataUrl: string;
  ratio: number;
}

function naturalRatio(source: string): Promise<number> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image.naturalWidth / image.naturalHeight);
    image.onerror = () => reject(new Error("decode failed"));
    image.src = source;
  });
}

/**
 * Fetches an image with a plain request and measures it. A padded tile must embed the bytes themselves: an SVG used
 * as a CSS image may not load outside addresses. Every failure ends silently with nothing.
 */
export async function measureImage(address: string): Promise<ImageMeasure | undefined> {
  try {
    const response = await fetch(address);
    if (!response.ok) return undefined;
    const dataUrl = await readDataUrl(await response.blob());
    const ratio = await naturalRatio(dataUrl);
    return ratio > 0 && Number.isFinite(ratio) ? { dataUrl, ratio } : undefined;
  } catch {
    return undefined;
  }
}
