export const eventStatusColors: Readonly<Record<string, string>> = {
  processing: "blue",
  ready: "green",
  published: "green",
  archived: "default",
};

export const eventStatusLabels: Readonly<Record<string, string>> = {
  processing: "Procesando",
  ready: "Listo",
  published: "Publicado",
  archived: "Archivado",
};

/** Colour and label of a status tag; a status this interface does not know shows as it stands. */
export function eventStatusTag(status: string): { color: string; label: string } {
  return {
    color: Object.hasOwn(eventStatusColors, status) ? eventStatusColors[status] : "default",
    label: Object.hasOwn(eventStatusLabels, status) ? eventStatusLabels[status] : status,
  };
}

/** The status filter of the events list, in the order it offers them. */
export const statusFilterOptions = ["processing", "ready", "published", "archived"].map((value) => ({
  value,
  label: eventStatusLabels[value],
}));
