import { useEffect, useState } from "react";
import { useLatestLoad } from "../../api";
import { measureImage } from "./imageMeasurement";
import type { MeasuredImage } from "./watermarkPreview";

/**
 * The measured watermark image, for the preview of a pattern with a gap. A measurement runs whenever the image or
 * the need for it changes, and one that ends after either has changed again is dropped; the last one stays until a
 * later one replaces it.
 */
export function useWatermarkMeasure(imageUrl: string | null, padded: boolean): MeasuredImage | undefined {
  const [measured, setMeasured] = useState<MeasuredImage>();
  const { load, drop } = useLatestLoad();
  useEffect(() => {
    if (!padded || !imageUrl) {
      drop();
      return;
    }
    void load(
      () => measureImage(imageUrl),
      (measure) => {
        if (measure) setMeasured({ address: imageUrl, ...measure });
      },
      // Every failure is silent: the pattern is previewed without its gap.
      () => undefined,
    );
  }, [imageUrl, padded, load, drop]);
  return measured;
}
