import { Typography, message } from "antd";
import { useState } from "react";
import { homePathForRole, useAction, useAuth, useLoadedValue } from "../../api";
import { clipText } from "../../format";
import { BackButton } from "../list/BackButton";
import { settingsApi } from "../api";
import { PriceRuleCard } from "../pricing/PriceRuleCard";
import { defaultPriceRule } from "../pricing/usePriceRule";
import { GeneralSettingsCard } from "./GeneralSettingsCard";
import type { WatermarkSettings } from "../types";
import { WatermarkCard } from "./WatermarkCard";
import { defaultWatermarkSettings } from "./watermarkOptions";

const failureText = (error: unknown) => clipText(error instanceof Error ? error.message : String(error));

/** The photographer's settings: the order number, the watermark with its preview, and the default price. */
export function SettingsPage() {
  const { user } = useAuth();
  const [watermark, setWatermark] = useState<WatermarkSettings>(defaultWatermarkSettings);
  // The stored settings have been read: until then a save would store the defaults over them.
  const [watermarkKnown, setWatermarkKnown] = useState(false);
  // Both cards' "Guardar" run the one watermark save.
  const actions = useAction();

  const storage = useLoadedValue(settingsApi.storage, {
    onFailure: () => void message.error("Error al cargar configuración"),
  });
  const whatsappNumber = storage.value?.whatsappNumber || "";
  const storedWatermark = useLoadedValue(settingsApi.watermark, {
    onAnswer: (answer) => {
      setWatermark(answer);
      setWatermarkKnown(true);
    },
    onFailure: () => void message.error("Error al cargar la marca de agua"),
  });
  // The two cards wait for the watermark alone.
  const loading = storedWatermark.loading;

  /** Every answer that carries the record replaces the whole state, unsaved slider values included. */
  const stored = (answer: WatermarkSettings | null) => {
    // A success without a record leaves the state as it is rather than wiping it.
    if (!answer || typeof answer !== "object") return;
    setWatermark(answer);
    setWatermarkKnown(true);
  };

  const saveWatermark = () =>
    actions.run(
      "save",
      async () => {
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
      },
      { success: "Configuración guardada", failure: "Error al guardar" },
    );

  const uploadImage = (file: File) =>
    actions.run("upload", async () => stored(await settingsApi.uploadWatermarkImage(file)), {
      success: "Marca de agua subida",
      failure: failureText,
    });

  const removeImage = () =>
    actions.run("remove", async () => stored(await settingsApi.removeWatermarkImage()), {
      success: "Marca de agua eliminada",
      failure: failureText,
    });

  const saving = actions.busy("save");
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
          uploading={actions.busy("upload")}
          removing={actions.busy("remove")}
          saving={saving}
          canSave={watermarkKnown}
          onChooseImage={(file) => void uploadImage(file)}
          onRemoveImage={() => void removeImage()}
          onSave={() => void saveWatermark()}
        />
        <PriceRuleCard source={defaultPriceRule} />
      </div>
    </div>
  );
}
