import { Flex, Typography } from "antd";
import { useEffect, useRef, useState } from "react";
import type { WizardItem } from "../types";
import { STATUS_LABELS } from "./wizardSteps";

const small = { fontSize: 12 } as const;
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

/**
 * Every photo of the batch with its status, drawn only where the list shows (a batch may hold
 * thousands), and scrolled to keep the photo being uploaded in view.
 */
export function BatchItemList({ items, uploading }: { items: WizardItem[]; uploading: number }) {
  const list = useRef<HTMLDivElement>(null);
  const [scrollTop, setScrollTop] = useState(0);

  useEffect(() => {
    const element = list.current;
    if (!element) return;
    const kept = scrollKeeping(uploading, element.scrollTop, items.length);
    if (kept !== element.scrollTop) element.scrollTop = kept;
  }, [uploading, items.length]);

  const { first, last } = visibleRows(scrollTop, items.length);
  return (
    <div
      ref={list}
      style={{ maxHeight: LIST_HEIGHT, overflowY: "auto" }}
      data-testid="batch-items"
      onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}
    >
      <div style={{ height: items.length * ROW_HEIGHT, position: "relative" }}>
        {items.slice(first, last).map((item, offset) => (
          <Flex
            key={item.path}
            data-testid="batch-item"
            justify="space-between"
            align="center"
            gap={16}
            style={{
              position: "absolute",
              top: (first + offset) * ROW_HEIGHT,
              left: 0,
              right: 0,
              height: ROW_HEIGHT,
              padding: "2px 0",
            }}
          >
            <Typography.Text type="secondary" style={{ ...small, minWidth: 0 }} ellipsis>
              {item.name}
            </Typography.Text>
            <Typography.Text type="secondary" style={{ ...small, flexShrink: 0 }}>
              {STATUS_LABELS[item.status]}
            </Typography.Text>
          </Flex>
        ))}
      </div>
    </div>
  );
}
