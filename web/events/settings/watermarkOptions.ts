import type { WatermarkSettings } from "../types";

export const watermarkRepetitionOptions = [
  { value: "single", label: "Una sola vez" },
  { value: "tiled", label: "Patrón (repetida)" },
];

export const watermarkPositionOptions = [
  { value: "top-left", label: "Superior izq." },
  { value: "top-right", label: "Superior der." },
  { value: "center", label: "Centro" },
  { value: "bottom-left", label: "Inferior izq." },
  { value: "bottom-right", label: "Inferior der." },
];

/** Shown until the stored settings arrive, and left in place when they cannot be loaded. */
export const defaultWatermarkSettings: WatermarkSettings = {
  watermarkImageUrl: null,
  watermarkOpacity: 50,
  watermarkSize: 22,
  watermarkGap: 0,
  watermarkPosition: "bottom-right",
  watermarkRepetition: "single",
};
