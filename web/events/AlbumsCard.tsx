import { Button, Card, Input, Popconfirm, Typography, message } from "antd";
import { Plus, Save, Trash2 } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { errorText, useLatestLoad, type Album } from "../api";
import { AlbumPhotoViewer, UploadWizard } from "../upload";
import {
  albumCountLine,
  albumDeleteDescription,
  albumFolderRefusal,
  isSingleUnnamedAlbum,
  renamedTitle,
} from "./albumRows";
import { albumsApi } from "./api";
import { folderSlug } from "./folderSlug";
import { useOneRun } from "./useOneRun";

interface AlbumsCardProps {
  eventId: string;
  /** The event's folder in the storage zone; empty until the event is loaded. */
  eventFolder: string;
  /** The event has loaded: only then are its albums asked for. */
  ready: boolean;
}

const row = { display: "flex", flexWrap: "wrap", alignItems: "center", gap: 12 } as const;

/** The event's albums: each one is created from a name whose folder never changes, renamed, filled and viewed. */
export function AlbumsCard({ eventId, eventFolder, ready }: AlbumsCardProps) {
  const [albums, setAlbums] = useState<Album[]>([]);
  const [edited, setEdited] = useState<Record<string, string>>({});
  const [newName, setNewName] = useState("");
  const [creating, setCreating] = useState(false);
  const creatingNow = useRef(false);
  const [renamingId, setRenamingId] = useState<string>();
  const [deletingId, setDeletingId] = useState<string>();
  const { load } = useLatestLoad();
  const oneRun = useOneRun();

  // Uploads, deletions and renames reload the list; only the latest answer is applied.
  const loadAlbums = useCallback(
    () =>
      load(
        () => albumsApi.ofEvent(eventId),
        (answer) => {
          const list = Array.isArray(answer) ? answer : [];
          setAlbums(list);
          setEdited(Object.fromEntries(list.map((album) => [album.id, album.title])));
        },
        () => {
          setAlbums([]);
          setEdited({});
        },
      ),
    [load, eventId],
  );

  useEffect(() => {
    if (ready) void loadAlbums();
  }, [ready, loadAlbums]);

  const create = async () => {
    const name = newName.trim();
    if (name === "" || creatingNow.current) return;
    const folder = folderSlug(name);
    if (folder === "") {
      void message.error(albumFolderRefusal(name));
      return;
    }
    creatingNow.current = true;
    setCreating(true);
    try {
      await albumsApi.create(eventId, name, folder);
      setNewName("");
      void message.success(`Álbum "${name}" creado`);
      await loadAlbums();
    } catch (error) {
      void message.error(errorText(error, "No se pudo crear el álbum"));
    } finally {
      creatingNow.current = false;
      setCreating(false);
    }
  };

  // Held until the list has been reloaded: before that the row still shows the old title, and Enter would rename again.
  const rename = (album: Album) =>
    oneRun(`rename ${album.id}`, async () => {
      const title = renamedTitle(edited[album.id], album.title);
      if (title === undefined) return;
      setRenamingId(album.id);
      try {
        await albumsApi.rename(album.id, title);
        void message.success(`Álbum renombrado a "${title}"`);
        await loadAlbums();
      } catch (error) {
        void message.error(errorText(error, "No se pudo renombrar el álbum"));
      } finally {
        setRenamingId(undefined);
      }
    });

  const remove = (album: Album) =>
    oneRun(`remove ${album.id}`, async () => {
      setDeletingId(album.id);
      try {
        await albumsApi.remove(album.id);
        void message.success(`Álbum "${album.title}" eliminado`);
        await loadAlbums();
      } catch (error) {
        void message.error(errorText(error, "No se pudo eliminar el álbum"), 8);
      } finally {
        setDeletingId(undefined);
      }
    });

  const single = isSingleUnnamedAlbum(albums);

  return (
    <Card title={single ? "Fotos" : "Álbumes"}>
      <div style={{ ...row, flexWrap: "nowrap", marginBottom: 16 }}>
        <Input
          placeholder="Nombre del nuevo álbum"
          aria-label="Nombre del nuevo álbum"
          value={newName}
          disabled={creating}
          onChange={(e) => setNewName(e.target.value)}
          onPressEnter={() => void create()}
        />
        <Button
          type="primary"
          icon={<Plus strokeWidth={2} />}
          loading={creating}
          disabled={newName.trim() === ""}
          onClick={() => void create()}
        >
          Añadir álbum
        </Button>
      </div>
      {albums.length > 0 && (
        <div style={{ display: "flex", flexDirection: "column", gap: 12 }}>
          {albums.map((album) => (
            <div key={album.id} style={row} data-album-row={album.folder}>
              <div style={{ flex: "1 1 220px", minWidth: 220 }}>
                {single && (
                  <Typography.Text strong style={{ display: "block", marginBottom: 4 }}>
                    Fotos del evento
                  </Typography.Text>
                )}
                <Input
                  value={edited[album.id] ?? album.title}
                  placeholder={single ? "Ponle nombre (opcional)" : "Nombre del álbum"}
                  aria-label={`Nombre del álbum ${album.folder}`}
                  onChange={(e) => setEdited((titles) => ({ ...titles, [album.id]: e.target.value }))}
                  onPressEnter={() => void rename(album)}
                />
                <Typography.Text type="secondary" style={{ display: "block", fontSize: 12, overflowWrap: "anywhere" }}>
                  {albumCountLine(album, single)}
                </Typography.Text>
              </div>
              <Button
                icon={<Save strokeWidth={2} />}
                loading={renamingId === album.id}
                disabled={renamedTitle(edited[album.id], album.title) === undefined}
                onClick={() => void rename(album)}
              >
                Guardar
              </Button>
              <AlbumPhotoViewer album={album} eventFolder={eventFolder} onDeleted={() => void loadAlbums()} />
              <UploadWizard eventId={eventId} eventFolder={eventFolder} album={album} onUploaded={() => void loadAlbums()} />
              <Popconfirm
                title="¿Eliminar el álbum?"
                description={albumDeleteDescription(album)}
                okText="Eliminar"
                okButtonProps={{ danger: true }}
                cancelText="Cancelar"
                onConfirm={() => void remove(album)}
              >
                <Button danger icon={<Trash2 strokeWidth={2} />} loading={deletingId === album.id}>
                  Eliminar
                </Button>
              </Popconfirm>
            </div>
          ))}
        </div>
      )}
    </Card>
  );
}
