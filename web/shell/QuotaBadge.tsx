import { Tag, Tooltip } from "antd";
import { fetchOwnQuota, useLoadedValue } from "../api";
import { quotaBadgeView } from "./quotaBadgeView";

/** The photographer's remaining photos, asked once when the badge is first shown; a failed call leaves it hidden. */
export function QuotaBadge() {
  const { value: quota } = useLoadedValue(fetchOwnQuota);
  if (!quota) return null;
  const view = quotaBadgeView(quota);
  const tag = (
    <Tag color={view.color} data-quota-badge="">
      {view.text}
    </Tag>
  );
  return view.hint ? <Tooltip title={view.hint}>{tag}</Tooltip> : tag;
}
