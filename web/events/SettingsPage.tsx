import { Typography, message } from "antd";
import { useEffect, useState } from "react";
import { homePathForRole, useAuth } from "../api";
import { BackButton } from "./BackButton";
import { settingsApi } from "./api";
import { DefaultPriceCard } from "./DefaultPriceCard";
import { GeneralSettingsCard } from "./GeneralSettingsCard";
import type { WatermarkSettings } from "./types";
import { useOneRun } from "./useOneRun";
import { WatermarkCard } from "./WatermarkCard";
import { defaultWatermarkSettings } from "./watermarkOptions";

const failureText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** The photographer's settings: the order number, the watermark with its preview, and the default price. */
export function SettingsPage() {
  const { user } = useAuth();
  const [loading, setLoading] = useState(true);
  const [whatsappNumber, setWhatsappNumber] = useState("");
  const [watermark, setWatermark] = useState<WatermarkSettings>(defaultWatermarkSettings);
  // The stored settings have been read: until then a save would store the defaults over them.
  const [watermarkKnown, setWatermarkKnown] = useState(false);
  const [saving, setSaving] = useState(false);
  const [uploading, setUploading] = useState(false);
  const [removing, setRemoving] = useState(false);
  // Both cards' "Guardar" run the one watermark save.
  const oneRun = useOneRun();

  useEffect(() => {
    let shown = true;
    settingsApi.storage().then(
      (answer) => shown && setWhatsappNumber(answer?.whatsappNumber || ""),
      () => shown && void message.error("Error al cargar configuración"),
    );
    settingsApi
      .watermark()
      .then(
        (answer) => {
          if (!shown) return;
          setWatermark(answer);
          setWatermarkKnown(true);
        },
        () => shown && void message.error("Error al cargar la marca de agua"),
      )
      .finally(() => shown && setLoading(false));
    return () => {
      shown = false;
    };
  }, []);

  /** Every answer that carries the record replaces the whole state, unsaved slider values included. */
  const stored = (answer: WatermarkSettings | null) => {
    // A success without a record leaves the state as it is rather than wiping it.
    if (!answer || typeof answer !== "object") return;
    setWatermark(answer);
    setWatermarkKnown(true);
  };

  const saveWatermark = () =>
    oneRun("save", async () => {
      setSaving(true);
      try {
        const { watermarkOpacity, watermarkSize, watermarkGap, watermarkPosition, watermarkRepetition } = watermark;
        stored(
          await settingsApi.saveWatermark({
            watermarkOpacity,
            watermarkSize,
            watermarkGap,
            watermarkPosition,
            watermarkRepetition,
          }),
        );
        void message.success("Configuración guardada");
      } catch {
        void message.error("Error al guardar");
      } finally {
        setSaving(false);
      }
    });

  const uploadImage = (file: File) =>
    oneRun("upload", async () => {
      setUploading(true);
      try {
        stored(await settingsApi.uploadWatermarkImage(file));
        void message.success("Marca de agua subida");
      } catch (error) {
        void message.error(failureText(error));
      } finally {
        setUploading(false);
      }
    });

  const removeImage = () =>
    oneRun("remove", async () => {
      setRemoving(true);
      try {
        stored(await settingsApi.removeWatermarkImage());
        void message.success("Marca de agua eliminada");
      } catch (error) {
        void message.error(failureText(error));
      } finally {
        setRemoving(false);
      }
    });

  return (
    <div data-screen="settings">
      <BackButton home={homePathForRole(user?.role)} />
      <Typography.Title level={4}>Ajustes</Typography.Title>
      <div style={{ display: "flex", flexDirection: "column", gap: 24 }}>
        <GeneralSettingsCard
          loading={loading}
          whatsappNumber={whatsappNumber}
          saving={saving}
          canSave={watermarkKnown}
          onSave={() => void saveWatermark()}
        />
        <WatermarkCard
          loading={loading}
          settings={watermark}
          onChange={(change) => setWatermark((current) => ({ ...current, ...change }))}
          uploading={uploading}
          removing={removing}
          saving={saving}
          canSave={watermarkKnown}
          onChooseImage={(file) => void uploadImage(file)}
          onRemoveImage={() => void removeImage()}
          onSave={() => void saveWatermark()}
        />
        <DefaultPriceCard />
      </div>
    </div>
  );
}
