import { Tag, Tooltip } from "antd";
import { useEffect, useRef, useState } from "react";
import { fetchOwnQuota, type OwnQuota } from "../api";
import { quotaBadgeView } from "./quotaBadgeView";

/** The photographer's remaining photos, asked once when the badge is first shown. */
export function QuotaBadge() {
  const [quota, setQuota] = useState<OwnQuota | null>(null);
  const asked = useRef(false);

  useEffect(() => {
    if (asked.current) return;
    asked.current = true;
    fetchOwnQuota().then(setQuota, () => {
      // The badge simply stays hidden.
    });
  }, []);

  if (!quota) return null;
  const view = quotaBadgeView(quota);
  const tag = (
    <Tag color={view.color} data-quota-badge="">
      {view.text}
    </Tag>
  );
  return view.hint ? <Tooltip title={view.hint}>{tag}</Tooltip> : tag;
}
