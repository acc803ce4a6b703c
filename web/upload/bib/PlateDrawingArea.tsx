import { Typography } from "antd";
import { useRef, type PointerEvent, type RefObject } from "react";
import type { PlateBox } from "../../api";

interface Props {
  photoUrl: string | null;
  name: string;
  box: PlateBox | null;
  onBox: (box: PlateBox) => void;
  imageRef: RefObject<HTMLImageElement | null>;
}

/** The selected photo at full width; a drag over it draws the plate's box, in display pixels. */
export function PlateDrawingArea({ photoUrl, name, box, onBox, imageRef }: Props) {
  const area = useRef<HTMLDivElement>(null);
  const drag = useRef<{ x: number; y: number } | null>(null);

  const pointAt = (event: PointerEvent) => {
    const rect = area.current!.getBoundingClientRect();
    return { x: event.clientX - rect.left, y: event.clientY - rect.top };
  };

  const down = (event: PointerEvent<HTMLDivElement>) => {
    if (!photoUrl) return;
    const start = pointAt(event);
    drag.current = start;
    onBox({ x: start.x, y: start.y, w: 0, h: 0 });
    // Captured, so the drag follows the pointer outside the area.
    event.currentTarget.setPointerCapture(event.pointerId);
  };

  const move = (event: PointerEvent<HTMLDivElement>) => {
    const start = drag.current;
    if (!start) return;
    const at = pointAt(event);
    onBox({
      x: Math.min(start.x, at.x),
      y: Math.min(start.y, at.y),
      w: Math.abs(at.x - start.x),
      h: Math.abs(at.y - start.y),
    });
  };

  const up = () => {
    drag.current = null;
  };

  return (
    <div
      ref={area}
      data-testid="drawing-area"
      onPointerDown={down}
      onPointerMove={move}
      onPointerUp={up}
      style={{
        position: "relative",
        userSelect: "none",
        touchAction: "none",
        background: "#fafafa",
        borderRadius: 6,
        minHeight: photoUrl ? undefined : 120,
      }}
    >
      {photoUrl ? (
        <>
          <img
            key={photoUrl}
            ref={imageRef}
            src={photoUrl}
            alt={name}
            draggable={false}
            style={{ display: "block", width: "100%", borderRadius: 6, cursor: "crosshair" }}
          />
          {box && box.w > 1 && (
            <div
              data-testid="drawn-box"
              style={{
                position: "absolute",
                left: box.x,
                top: box.y,
                width: box.w,
                height: box.h,
                border: "2px solid #1677ff",
                background: "rgba(22,119,255,0.15)",
                pointerEvents: "none",
              }}
            />
          )}
        </>
      ) : (
        <Typography.Text type="secondary" style={{ fontSize: 12, display: "block", padding: 12 }}>
          Cargando la foto…
        </Typography.Text>
      )}
    </div>
  );
}
