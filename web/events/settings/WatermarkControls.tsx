import { Segmented, Slider, Typography } from "antd";
import type { ReactNode } from "react";
import "./watermarkControls.css";
import type { WatermarkPosition, WatermarkRepetition, WatermarkSettings } from "../types";
import { watermarkPositionOptions, watermarkRepetitionOptions } from "./watermarkOptions";

interface WatermarkControlsProps {
  settings: WatermarkSettings;
  onChange: (change: Partial<WatermarkSettings>) => void;
}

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

interface SliderControlProps {
  label: string;
  value: unknown;
  /** Minimum, maximum and step. */
  range: [number, number, number];
  marks: Record<number, string>;
  disabled?: boolean;
  onChange: (value: number) => void;
}

/** The label shows the value as stored; a stored value that is not a number leaves the slider at rest. */
function SliderControl({ label, value, range: [min, max, step], marks, disabled, onChange }: SliderControlProps) {
  return (
    <Control label={label}>
      <Slider
        style={{ maxWidth: 360 }}
        min={min}
        max={max}
        step={step}
        marks={marks}
        disabled={disabled}
        value={typeof value === "number" && Number.isFinite(value) ? value : undefined}
        onChange={onChange}
      />
    </Control>
  );
}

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
      <SliderControl
        label={`Opacidad: ${settings.watermarkOpacity}%`}
        value={settings.watermarkOpacity}
        range={[0, 100, 5]}
        marks={{ 0: "0%", 50: "50%", 100: "100%" }}
        onChange={(value) => onChange({ watermarkOpacity: value })}
      />
      <SliderControl
        label={`Tamaño: ${settings.watermarkSize}% de la altura`}
        value={settings.watermarkSize}
        range={[5, 50, 1]}
        marks={{ 5: "5%", 22: "22%", 50: "50%" }}
        onChange={(value) => onChange({ watermarkSize: value })}
      />
      <SliderControl
        label={`Hueco del patrón: ${settings.watermarkGap}%${tiled ? "" : " (solo en mosaico)"}`}
        value={settings.watermarkGap}
        range={[0, 60, 1]}
        marks={{ 0: "0%", 25: "25%", 60: "60%" }}
        disabled={!tiled}
        onChange={(value) => onChange({ watermarkGap: value })}
      />
    </div>
  );
}
