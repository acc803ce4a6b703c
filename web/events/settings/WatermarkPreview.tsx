import { isPadded, previewLayer, type WatermarkLook } from "./watermarkPreview";
import { useWatermarkMeasure } from "./useWatermarkMeasure";

const box = {
  position: "relative",
  width: 280,
  height: 180,
  borderRadius: 8,
  overflow: "hidden",
  background: "linear-gradient(135deg, #3a3a48 0%, #23232d 60%, #4a4a58 100%)",
  border: "1px solid #e5e5e5",
} as const;

/** A sample box with the watermark drawn as the platform draws it over a photo. */
export function WatermarkPreview({ look }: { look: WatermarkLook }) {
  const imageUrl = look.watermarkImageUrl;
  const measured = useWatermarkMeasure(imageUrl, isPadded(look));
  return (
    <div style={box} data-watermark-preview>
      {imageUrl ? (
        <div
          aria-hidden
          data-watermark-layer
          style={{
            position: "absolute",
            inset: 0,
            ...previewLayer({ ...look, watermarkImageUrl: imageUrl }, measured),
          }}
        />
      ) : (
        <div
          style={{
            position: "absolute",
            inset: 0,
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
            color: "#fff",
            fontSize: 12,
          }}
        >
          Sube una imagen para verla aquí
        </div>
      )}
    </div>
  );
}
