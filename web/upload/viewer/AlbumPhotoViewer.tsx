import { Button, Empty, Modal, Spin, Typography } from "antd";
import { Eye } from "lucide-react";
import { useState } from "react";
import type { Album } from "../../api";
import { clipText } from "../../format";
import { iconSize } from "../iconSize";
import { remainingCount } from "./photoPages";
import { PhotoTile } from "./PhotoTile";
import { useAlbumPhotos } from "./useAlbumPhotos";

export interface AlbumPhotoViewerProps {
  album: Album;
  eventFolder: string;
  onDeleted: () => void;
}

/** An album's stored photos, 100 a page, with delete and quarter turns: the button and its dialog. */
export function AlbumPhotoViewer({ album, eventFolder, onDeleted }: AlbumPhotoViewerProps) {
  const [open, setOpen] = useState(false);
  const photos = useAlbumPhotos(album, eventFolder, onDeleted);
  const { shown, loading } = photos;

  const openViewer = () => {
    setOpen(true);
    photos.open();
  };

  const body = () => {
    if (loading && shown.photos.length === 0) {
      return (
        <div style={{ textAlign: "center", padding: "48px 0" }}>
          <Spin />
        </div>
      );
    }
    // Photos may remain on the server after every shown one was deleted: then "Cargar más" stays.
    if (shown.photos.length === 0 && shown.total === 0) {
      return (
        // The simple picture says nothing to assistive technology; the text below says it all.
        <Empty
          className="ant-empty-normal"
          image={<span aria-hidden>{Empty.PRESENTED_IMAGE_SIMPLE}</span>}
          description="Este álbum todavía no tiene fotos."
        />
      );
    }
    return (
      <>
        <Typography.Text
          type="secondary"
          style={{ fontSize: 12 }}
        >{`${shown.total} foto(s) en este álbum.`}</Typography.Text>
        <div
          style={{
            display: "grid",
            gridTemplateColumns: "repeat(auto-fill, minmax(128px, 1fr))",
            gap: 12,
            marginTop: 12,
          }}
        >
          {shown.photos.map((photo) => (
            <PhotoTile
              key={photo.id}
              photo={photo}
              deleting={photos.deleting(photo.id)}
              rotating={photos.rotating.has(photo.id)}
              onDelete={() => void photos.remove(photo)}
              onRotate={(side) => void photos.rotate(photo, side)}
            />
          ))}
        </div>
        {shown.page < shown.pageCount && (
          <div style={{ textAlign: "center", marginTop: 16 }}>
            <Button
              loading={loading}
              onClick={photos.loadMore}
            >{`Cargar más (${remainingCount(shown)} restantes)`}</Button>
          </div>
        )}
      </>
    );
  };

  return (
    <>
      <Button icon={<Eye {...iconSize(16)} />} onClick={openViewer}>
        Ver fotos
      </Button>
      <Modal
        open={open}
        title={`Fotos de "${clipText(album.title)}"`}
        width={860}
        footer={null}
        onCancel={() => setOpen(false)}
      >
        {body()}
      </Modal>
    </>
  );
}
