import { theme } from "antd";
import { memo, useEffect, useRef, useState } from "react";
import type { ItemStatus, LocalPhoto } from "../types";
import { STATUS_LABELS } from "./wizardSteps";

/** A photo of the list and where it got. */
export interface BatchRow {
  photo: LocalPhoto;
  status: ItemStatus;
}

/** One row: 12 px text at its line height and 2 px above and below. */
export const ROW_HEIGHT = 24;
const LIST_HEIGHT = 340;
/** Rows drawn beyond the visible ones, so a quick scroll shows no gap. */
const OVERSCAN = 8;

/** The rows of the list that a scroll position shows. */
export function visibleRows(scrollTop: number, count: number): { first: number; last: number } {
  const first = Math.max(0, Math.floor(scrollTop / ROW_HEIGHT) - OVERSCAN);
  const last = Math.min(count, Math.ceil((scrollTop + LIST_HEIGHT) / ROW_HEIGHT) + OVERSCAN);
  return { first, last };
}

/** The scroll position that keeps row `index` in view, or `scrollTop` when it already is. */
export function scrollKeeping(index: number, scrollTop: number, count: number): number {
  if (index < 0) return scrollTop;
  const top = index * ROW_HEIGHT;
  if (top >= scrollTop && top + ROW_HEIGHT <= scrollTop + LIST_HEIGHT) return scrollTop;
  return Math.max(0, Math.min(top - LIST_HEIGHT / 2, count * ROW_HEIGHT - LIST_HEIGHT));
}

const rowText = { fontSize: 12 } as const;
const nameText = {
  ...rowText,
  minWidth: 0,
  overflow: "hidden",
  textOverflow: "ellipsis",
  whiteSpace: "nowrap",
} as const;

/** One photo's row: plain elements, drawn again only when its own name, status or place changes. */
const Row = memo(function Row({
  name,
  status,
  top,
  color,
}: {
  name: string;
  status: ItemStatus;
  top: number;
  color: string;
}) {
  return (
    <div
      data-testid="batch-item"
      style={{
        position: "absolute",
        top,
        left: 0,
        right: 0,
        height: ROW_HEIGHT,
        padding: "2px 0",
        boxSizing: "border-box",
        display: "flex",
        justifyContent: "space-between",
        alignItems: "center",
        gap: 16,
        color,
      }}
    >
      <span style={nameText} title={name}>
        {name}
      </span>
      <span style={{ ...rowText, flexShrink: 0 }}>{STATUS_LABELS[status]}</span>
    </div>
  );
});

/**
 * Every photo of the batch with its status, drawn only where the list shows (a batch may hold
 * thousands), and scrolled to keep the photo being uploaded in view. The rows are the batch's own
 * records, read as they are drawn.
 */
export function BatchItemList({ rows, uploading }: { rows: readonly BatchRow[]; uploading: number }) {
  const list = useRef<HTMLDivElement>(null);
  const [scrollTop, setScrollTop] = useState(0);
  const { token } = theme.useToken();

  useEffect(() => {
    const element = list.current;
    if (!element) return;
    const kept = scrollKeeping(uploading, element.scrollTop, rows.length);
    if (kept !== element.scrollTop) element.scrollTop = kept;
  }, [uploading, rows.length]);

  const { first, last } = visibleRows(scrollTop, rows.length);
  const shown = [];
  for (let index = first; index < last; index += 1) {
    const { photo, status } = rows[index];
    shown.push(
      <Row
        key={photo.path}
        name={photo.name}
        status={status}
        top={index * ROW_HEIGHT}
        color={token.colorTextDescription}
      />,
    );
  }
  return (
    <div
      ref={list}
      style={{ maxHeight: LIST_HEIGHT, overflowY: "auto" }}
      data-testid="batch-items"
      onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}
    >
      <div style={{ height: rows.length * ROW_HEIGHT, position: "relative" }}>{shown}</div>
    </div>
  );
}
