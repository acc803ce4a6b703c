import { Button, Form, Space } from "antd";
import { Save } from "lucide-react";
import { useState } from "react";
import { errorText, useAction } from "../../api";
import { eventsApi } from "../api";
import { CoverChooser } from "./CoverChooser";
import { versionedCoverUrl } from "./coverAddress";
import { CoverFrame } from "./CoverFrame";
import { useChosenCover } from "./useChosenCover";

/** The event's cover: a chosen image is shown at once and replaces the stored one only on "Subir portada". */
export function EventCover({ eventId, coverUrl }: { eventId: string; coverUrl: string | null | undefined }) {
  const { cover, choose, clear } = useChosenCover();
  const [coverAddress, setCoverAddress] = useState(coverUrl || undefined);
  const actions = useAction();

  const upload = (chosen: File) =>
    actions.run(
      "cover",
      async () => {
        await eventsApi.uploadCover(eventId, chosen);
        const reloaded = await eventsApi.get(eventId);
        clear();
        setCoverAddress(versionedCoverUrl(reloaded?.coverUrl, Date.now()));
      },
      { success: "Portada actualizada", failure: (error) => errorText(error, "No se pudo subir la portada") },
    );

  return (
    <Form.Item label="Portada">
      <CoverFrame source={cover?.preview ?? coverAddress} />
      <Space wrap style={{ marginTop: 8 }}>
        <CoverChooser onChoose={(file) => void choose(file)} />
        <Button
          type="primary"
          icon={<Save strokeWidth={2} />}
          loading={actions.busy("cover")}
          disabled={!cover}
          onClick={() => {
            if (cover) void upload(cover.file);
          }}
        >
          Subir portada
        </Button>
      </Space>
    </Form.Item>
  );
}
