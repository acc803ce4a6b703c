import { useEffect, useState } from "react";
import { measureImage } from "./imageMeasurement";
import type { MeasuredImage } from "./watermarkPreview";

/**
 * The measured watermark image, for the preview of a pattern with a gap. A measurement runs whenever the image or
 * the need for it changes, and one that ends after either has changed again is dropped; the last one stays until a
 * later one replaces it.
 */
export function useWatermarkMeasure(imageUrl: string | null, padded: boolean): MeasuredImage | undefined {
  const [measured, setMeasured] = useState<MeasuredImage>();
  useEffect(() => {
    if (!padded || !imageUrl) return;
    let current = true;
    void measureImage(imageUrl).then((measure) => {
      if (current && measure) setMeasured({ address: imageUrl, ...measure });
    });
    return () => {
      current = false;
    };
  }, [imageUrl, padded]);
  return measured;
}
