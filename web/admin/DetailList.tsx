import { Descriptions } from "antd";
import type { ReactNode } from "react";
import { clipText } from "../format";

/** A card's one-column list of labelled values; a text value is clipped as every back-end text is. */
export function DetailList({ rows }: { rows: ReadonlyArray<{ label: string; value: ReactNode }> }) {
  return (
    <Descriptions
      column={1}
      size="small"
      items={rows.map((row) => ({
        key: row.label,
        label: row.label,
        children: typeof row.value === "string" ? clipText(row.value) : row.value,
      }))}
      styles={{ content: { overflowWrap: "anywhere" } }}
    />
  );
}
