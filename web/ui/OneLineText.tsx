import { Typography } from "antd";
import type { CSSProperties } from "react";
import { clipText } from "../format";

interface OneLineTextProps {
  text: string;
  strong?: boolean;
  type?: "secondary";
  style?: CSSProperties;
}

/**
 * A title, name or folder name on one line: what does not fit ends in an ellipsis, and the whole text shows in a
 * tooltip. A word is never broken inside itself. A huge text is clipped as every back-end text is.
 */
export function OneLineText({ text, strong, type, style }: OneLineTextProps) {
  const shown = clipText(text);
  return (
    <Typography.Text
      strong={strong}
      type={type}
      ellipsis={{ tooltip: shown }}
      className="one-line-text"
      style={{ display: "block", maxWidth: "100%", ...style }}
    >
      {shown}
    </Typography.Text>
  );
}
