import { Tooltip, Typography } from "antd";
import { Fragment, type CSSProperties } from "react";
import { emailBreaks } from "./emailBreaks";

/**
 * An e-mail address that may wrap onto more lines, but only after "@" or "."; a part between them that is wider than
 * its box ends in an ellipsis, and the whole address shows in a tooltip.
 */
export function EmailText({ email, style }: { email: string; style?: CSSProperties }) {
  return (
    <Tooltip title={email}>
      <Typography.Text type="secondary" className="email-text" style={style}>
        {emailBreaks(email).map((piece, index) => (
          <Fragment key={index}>
            {index > 0 && <wbr />}
            <span className="email-text-piece">{piece}</span>
          </Fragment>
        ))}
      </Typography.Text>
    </Tooltip>
  );
}
