import { Button, Card, Input, Popconfirm, Typography, message } from "antd";
import { Plus, Save, Trash2 } from "lucide-react";
import { useCallback, useState } from "react";
import { errorText, useAction, useLoadedValue, type Album } from "../../api";
import { clipText } from "../../format";
import { AlbumPhotoViewer, UploadWizard } from "../../upload";
import {
  albumCountLine,
  albumDeleteDescription,
  albumFolderRefusal,
  isSingleUnnamedAlbum,
  renamedTitle,
} from "./albumRows";
import { albumsApi } from "../api";
import { ALBUM_NAME_MAX } from "../fieldLimits";
import { folderSlug } from "../event-form/folderSlug";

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
  const [edited, setEdited] = useState<Record<string, string>>({});
  const [newName, setNewName] = useState("");
  const actions = useAction();

  // Uploads, deletions and renames reload the list; only the latest answer is applied, and a failure empties it.
  const listAlbums = useCallback(() => albumsApi.ofEvent(eventId), [eventId]);
  const list = useLoadedValue(ready ? listAlbums : null, {
    onAnswer: (answer) => setEdited(Object.fromEntries(answer.map((album) => [album.id, album.title]))),
    onFailure: () => {
      list.change(() => []);
      setEdited({});
    },
  });
  const albums: Album[] = list.value ?? [];
  const loadAlbums = list.reload;

  const create = () => {
    const name = newName.trim();
    if (name === "") return;
    return actions.run(
      "create",
      async () => {
        const folder = folderSlug(name);
        if (folder === "") {
          void message.error(albumFolderRefusal(name));
          return false;
        }
        await albumsApi.create(eventId, name, folder);
        setNewName("");
        void message.success(`Álbum "${name}" creado`);
        await loadAlbums();
        return true;
      },
      { failure: (error) => errorText(error, "No se pudo crear el álbum") },
    );
  };

  // Held until the list has been reloaded: before that the row still shows the old title, and Enter would rename again.
  const rename = (album: Album) => {
    const title = renamedTitle(edited[album.id], album.title);
    if (title === undefined) return;
    return actions.run(
      `rename ${album.id}`,
      async () => {
        await albumsApi.rename(album.id, title);
        void message.success(`Álbum renombrado a "${title}"`);
        await loadAlbums();
      },
      { failure: (error) => errorText(error, "No se pudo renombrar el álbum") },
    );
  };

  const remove = (album: Album) =>
    actions.run(
      `remove ${album.id}`,
      async () => {
        await albumsApi.remove(album.id);
        void message.success(`Álbum "${clipText(album.title)}" eliminado`);
        await loadAlbums();
      },
      { failure: (error) => ({ text: errorText(error, "No se pudo eliminar el álbum"), seconds: 8 }) },
    );

  const single = isSingleUnnamedAlbum(albums);

  return (
    <Card title={single ? "Fotos" : "Álbumes"}>
      <div style={{ ...row, flexWrap: "nowrap", marginBottom: 16 }}>
        <Input
          placeholder="Nombre del nuevo álbum"
          aria-label="Nombre del nuevo álbum"
          maxLength={ALBUM_NAME_MAX}
          value={newName}
          disabled={actions.busy("create")}
          onChange={(e) => setNewName(e.target.value)}
          onPressEnter={() => void create()}
        />
        <Button
          type="primary"
          icon={<Plus strokeWidth={2} />}
          loading={actions.busy("create")}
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
                  maxLength={ALBUM_NAME_MAX}
                  onChange={(e) => setEdited((titles) => ({ ...titles, [album.id]: e.target.value }))}
                  onPressEnter={() => void rename(album)}
                />
                <Typography.Text type="secondary" style={{ display: "block", fontSize: 12, overflowWrap: "anywhere" }}>
                  {albumCountLine(album, single)}
                </Typography.Text>
              </div>
              <Button
                icon={<Save strokeWidth={2} />}
                loading={actions.busy(`rename ${album.id}`)}
                disabled={renamedTitle(edited[album.id], album.title) === undefined}
                onClick={() => void rename(album)}
              >
                Guardar
              </Button>
              <AlbumPhotoViewer album={album} eventFolder={eventFolder} onDeleted={() => void loadAlbums()} />
              <UploadWizard
                eventId={eventId}
                eventFolder={eventFolder}
                album={album}
                onUploaded={() => void loadAlbums()}
              />
              <Popconfirm
                title="¿Eliminar el álbum?"
                description={albumDeleteDescription(album)}
                okText="Eliminar"
                okButtonProps={{ danger: true }}
                cancelText="Cancelar"
                onConfirm={() => void remove(album)}
              >
                <Button danger icon={<Trash2 strokeWidth={2} />} loading={actions.busy(`remove ${album.id}`)}>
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
