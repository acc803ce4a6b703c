import { Typography } from "antd";
import type { Album } from "../../api";
import { OneLineText } from "../../ui";
import { albumCountLine } from "./albumRows";

const line = { display: "flex", fontSize: 12, minWidth: 0 } as const;

/**
 * An album row's muted line on one line: a long folder name ends in an ellipsis (whole in its tooltip), while the
 * count after it always shows.
 */
export function AlbumCountLine({ album, single }: { album: Album; single: boolean }) {
  const whole = albumCountLine(album, single);
  const count = whole.slice(whole.lastIndexOf(" · "));
  const place = whole.slice(0, whole.length - count.length);
  return (
    <Typography.Text type="secondary" style={line}>
      <OneLineText text={place} type="secondary" style={{ fontSize: 12, minWidth: 0, flex: "0 1 auto" }} />
      <span className="one-line" style={{ whiteSpace: "pre" }}>
        {count}
      </span>
    </Typography.Text>
  );
}
