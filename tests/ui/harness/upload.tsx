// A page of the UI suites only: it mounts the upload wizard and the album photo viewer with
// the props given in its address, as an album row of the event page would.
import { App, ConfigProvider } from "antd";
import { StrictMode, useState } from "react";
import { createRoot } from "react-dom/client";
import { AuthProvider, useAuth, type Album } from "../../../web/api";
import { AlbumPhotoViewer, UploadWizard } from "../../../web/upload";

const query = new URLSearchParams(window.location.search);
const album = JSON.parse(query.get("album") ?? "{}") as Album;
const eventId = query.get("eventId") ?? "";
const eventFolder = query.get("eventFolder") ?? "";

function AlbumRow() {
  const { user, loading } = useAuth();
  const [uploaded, setUploaded] = useState(0);
  const [deleted, setDeleted] = useState(0);
  if (loading) return null;
  return (
    <div style={{ display: "flex", gap: 12, padding: 24, alignItems: "center" }}>
      <span data-testid="user">{user?.email ?? ""}</span>
      <AlbumPhotoViewer album={album} eventFolder={eventFolder} onDeleted={() => setDeleted((n) => n + 1)} />
      <UploadWizard
        eventId={eventId}
        eventFolder={eventFolder}
        album={album}
        onUploaded={() => setUploaded((n) => n + 1)}
      />
      <output data-testid="uploaded">{uploaded}</output>
      <output data-testid="deleted">{deleted}</output>
    </div>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <AuthProvider>
      <ConfigProvider>
        <App>
          <AlbumRow />
        </App>
      </ConfigProvider>
    </AuthProvider>
  </StrictMode>,
);
