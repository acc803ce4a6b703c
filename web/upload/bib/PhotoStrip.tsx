import { localFileUrl } from "../../host";
import type { LocalPhoto } from "../types";

/** Every photo of the batch as a small square, shown straight from the disk; a click selects it. */
export function PhotoStrip(props: {
  photos: LocalPhoto[];
  selected: number | null;
  onSelect: (index: number) => void;
}) {
  return (
    <div style={{ display: "flex", gap: 8, overflowX: "auto", paddingBottom: 4 }} data-testid="photo-strip">
      {props.photos.map((photo, index) => (
        <img
          key={photo.path}
          src={localFileUrl(photo.path)}
          alt={photo.name}
          loading="lazy"
          onClick={() => props.onSelect(index)}
          style={{
            width: 72,
            height: 72,
            flexShrink: 0,
            objectFit: "cover",
            borderRadius: 6,
            cursor: "pointer",
            outline: index === props.selected ? "3px solid #1677ff" : "1px solid #d9d9d9",
            outlineOffset: -1,
          }}
        />
      ))}
    </div>
  );
}
