import { message } from "antd";
import { useRef, useState } from "react";
import { errorText, useAction, useLatestLoad, type Album } from "../../api";
import { rejectionText, rotatePhotoBunny } from "../../host";
import { deletePhoto, fetchAlbumPhotos } from "../api";
import { NOTHING_SHOWN, pageAfter, withPage, withRotatedThumbnail, withoutPhoto, type ShownPhotos } from "./photoPages";
import { hasStorageZone, storageZoneAccess } from "../storageAccess";
import { getSettings } from "../storageSettings";
import { albumFolderOf } from "../storedNames";
import type { AlbumPhoto } from "../types";

const deletionKey = (photoId: string) => `delete ${photoId}`;

export type RotationSide = "izquierda" | "derecha";

export const ROTATION_DEGREES: Record<RotationSide, number> = { izquierda: 270, derecha: 90 };

/** The viewer's list: pages on demand, deletions and rotations, each opening on its own. */
export function useAlbumPhotos(album: Album, eventFolder: string, onDeleted: () => void) {
  const [shown, setShown] = useState<ShownPhotos>(NOTHING_SHOWN);
  const [rotating, setRotating] = useState<ReadonlySet<string>>(new Set());
  const asked = useRef(new Set<string>());
  const turning = useRef(new Set<string>());
  // A page of an earlier opening, or one asked before the latest, is dropped when it comes.
  const pages = useLatestLoad();
  const actions = useAction();

  const loadPage = (page: number, replace: boolean) =>
    void pages.load(
      () => fetchAlbumPhotos(album.id, page),
      (answer) => setShown((current) => withPage(current, answer, replace)),
      (error) => void message.error(errorText(error, "No se pudieron cargar las fotos del álbum")),
    );

  const open = () => {
    setShown(NOTHING_SHOWN);
    loadPage(1, true);
  };

  const loadMore = () => loadPage(pageAfter(shown), false);

  // One run per photo: a second deletion of the same photo would only be refused by the back end.
  const remove = (photo: AlbumPhoto) =>
    actions.run(
      deletionKey(photo.id),
      async () => {
        await deletePhoto(photo.id);
        setShown((current) => withoutPhoto(current, photo.id));
        onDeleted();
      },
      {
        success: "Foto eliminada",
        failure: (error) => ({ text: errorText(error, "No se pudo eliminar la foto"), seconds: 8 }),
      },
    );
  const deleting = (photoId: string) => actions.busy(deletionKey(photoId));

  // A photo turns once at a time, from the moment it is asked (the settings may still be on their way):
  // two turns of one photo at once would race on its stored copies. The busy mark shows the turns under way.
  const rotate = async (photo: AlbumPhoto, side: RotationSide) => {
    if (asked.current.has(photo.id)) return;
    asked.current.add(photo.id);
    try {
      const settings = await getSettings();
      if (!hasStorageZone(settings)) {
        void message.error("No se pudo leer la configuración de almacenamiento");
        return;
      }
      turning.current.add(photo.id);
      setRotating(new Set(turning.current));
      try {
        await rotatePhotoBunny({
          ...storageZoneAccess(settings),
          folder: albumFolderOf(eventFolder, album.folder),
          filename: photo.filename,
          originalFilename: photo.originalFilename ?? null,
          degrees: ROTATION_DEGREES[side],
        });
        setShown((current) => withRotatedThumbnail(current, photo.id, Date.now()));
        void message.success(`Girada a la ${side}. La galería puede tardar unos minutos en mostrarla (caché).`);
      } catch (rejection) {
        void message.error(rejectionText(rejection), 8);
      } finally {
        turning.current.delete(photo.id);
        setRotating(new Set(turning.current));
      }
    } finally {
      asked.current.delete(photo.id);
    }
  };

  return { shown, loading: pages.loading, deleting, rotating, open, loadMore, remove, rotate };
}
