import { Button, Dropdown, Popconfirm, Typography } from "antd";
import { RotateCcw, RotateCw, Trash2 } from "lucide-react";
import { useState } from "react";
import { clipText } from "../../format";
import { iconSize } from "../iconSize";
import { bibLabel } from "./photoPages";
import type { AlbumPhoto } from "../types";
import type { RotationSide } from "./useAlbumPhotos";

interface Props {
  photo: AlbumPhoto;
  deleting: boolean;
  rotating: boolean;
  onDelete: () => void;
  onRotate: (side: RotationSide) => void;
}

const cornerButton = { position: "absolute", top: 4, background: "rgba(255,255,255,0.9)" } as const;

const ROTATIONS = [
  { key: "izquierda", label: "Girar 90° a la izquierda", icon: <RotateCcw {...iconSize(14)} /> },
  { key: "derecha", label: "Girar 90° a la derecha", icon: <RotateCw {...iconSize(14)} /> },
];

/** One stored photo: its thumbnail with the recognised numbers, turn and delete. */
export function PhotoTile({ photo, deleting, rotating, onDelete, onRotate }: Props) {
  const [thumbFailed, setThumbFailed] = useState(false);
  const label = bibLabel(photo.bibNumbers);
  return (
    <div data-testid="photo-tile">
      <div
        style={{
          position: "relative",
          borderRadius: 6,
          overflow: "hidden",
          background: "#e5e5e5",
          aspectRatio: "4 / 3",
        }}
      >
        {!thumbFailed && (
          <img
            src={photo.thumbUrl}
            alt={photo.filename}
            loading="lazy"
            onError={() => setThumbFailed(true)}
            style={{ width: "100%", height: "100%", objectFit: "cover", display: "block" }}
          />
        )}
        {label && (
          <span
            style={{
              position: "absolute",
              left: 4,
              bottom: 4,
              background: "rgba(0,0,0,0.65)",
              color: "#fff",
              fontSize: 11,
              borderRadius: 4,
              padding: "0 5px",
            }}
          >
            {label}
          </span>
        )}
        <Dropdown
          trigger={["click"]}
          disabled={rotating}
          menu={{ items: ROTATIONS, onClick: ({ key }) => onRotate(key as RotationSide) }}
        >
          <Button
            size="small"
            type="text"
            aria-label={`Girar ${photo.filename}`}
            loading={rotating}
            icon={<RotateCw {...iconSize(14)} />}
            style={{ ...cornerButton, right: 34 }}
          />
        </Dropdown>
        <Popconfirm
          title="¿Eliminar esta foto?"
          description="La foto sale de la galería y de tu cuota. No se puede deshacer."
          okText="Eliminar"
          okButtonProps={{ danger: true }}
          cancelText="Cancelar"
          disabled={deleting}
          onConfirm={onDelete}
        >
          <Button
            size="small"
            type="text"
            loading={deleting}
            icon={<Trash2 {...iconSize(14)} />}
            style={{ ...cornerButton, right: 4, color: "#c0392b" }}
          />
        </Popconfirm>
      </div>
      <Typography.Text type="secondary" ellipsis style={{ display: "block", fontSize: 11, marginTop: 2 }}>
        {clipText(photo.filename)}
      </Typography.Text>
    </div>
  );
}
