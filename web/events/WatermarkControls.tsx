import { Segmented, Slider, Typography } from "antd";
import type { ReactNode } from "react";
import "./watermarkControls.css";
import type { WatermarkPosition, WatermarkRepetition, WatermarkSettings } from "./types";
import { watermarkPositionOptions, watermarkRepetitionOptions } from "./watermarkOptions";

interface WatermarkControlsProps {
  settings: WatermarkSettings;
  onChange: (change: Partial<WatermarkSettings>) => void;
}

const slider = { maxWidth: 360 } as const;

function Control({ label, children }: { label: ReactNode; children: ReactNode }) {
  return (
    <div style={{ marginBottom: 16 }}>
      <Typography.Text strong style={{ display: "block", marginBottom: 4 }}>
        {label}
      </Typography.Text>
      {children}
    </div>
  );
}

/** A stored value that is not a number leaves its slider at rest; the label still shows it as stored. */
const sliderValue = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : undefined);

export function WatermarkControls({ settings, onChange }: WatermarkControlsProps) {
  const tiled = settings.watermarkRepetition === "tiled";
  const chooseRepetition = (repetition: WatermarkRepetition) => {
    // A stored "tile" is no position a single copy can take.
    const position = repetition === "tiled" && settings.watermarkPosition === "tile" ? "bottom-right" : undefined;
    onChange({ watermarkRepetition: repetition, ...(position ? { watermarkPosition: position } : {}) });
  };

  return (
    <div style={{ flex: "1 1 300px", maxWidth: 400 }}>
      <Control label="Repetición">
        <Segmented
          options={watermarkRepetitionOptions}
          value={settings.watermarkRepetition}
          onChange={(value) => chooseRepetition(value as WatermarkRepetition)}
        />
      </Control>
      <Control label="Posición">
        <Segmented
          rootClassName="watermark-positions"
          options={watermarkPositionOptions}
          value={tiled ? "tile" : settings.watermarkPosition}
          disabled={tiled}
          onChange={(value) => onChange({ watermarkPosition: value as WatermarkPosition })}
        />
        {tiled && (
          <Typography.Text type="secondary" style={{ display: "block", fontSize: 12, marginTop: 4 }}>
            En modo patrón la marca se repite por toda la foto, así que no aplica una posición concreta.
          </Typography.Text>
        )}
      </Control>
      <Control label={`Opacidad: ${settings.watermarkOpacity}%`}>
        <Slider
          style={slider}
          min={0}
          max={100}
          step={5}
          marks={{ 0: "0%", 50: "50%", 100: "100%" }}
          value={sliderValue(settings.watermarkOpacity)}
          onChange={(value: number) => onChange({ watermarkOpacity: value })}
        />
      </Control>
      <Control label={`Tamaño: ${settings.watermarkSize}% de la altura`}>
        <Slider
          style={slider}
          min={5}
          max={50}
          step={1}
          marks={{ 5: "5%", 22: "22%", 50: "50%" }}
          value={sliderValue(settings.watermarkSize)}
          onChange={(value: number) => onChange({ watermarkSize: value })}
        />
      </Control>
      <Control label={`Hueco del patrón: ${settings.watermarkGap}%${tiled ? "" : " (solo en mosaico)"}`}>
        <Slider
          style={slider}
          min={0}
          max={60}
          step={1}
          marks={{ 0: "0%", 25: "25%", 60: "60%" }}
          disabled={!tiled}
          value={sliderValue(settings.watermarkGap)}
          onChange={(value: number) => onChange({ watermarkGap: value })}
        />
      </Control>
    </div>
  );
}
