import { Tooltip, Typography } from "antd";
import { Fragment, type CSSProperties } from "react";
import { clipText } from "../format";
import { emailBreaks } from "./emailBreaks";
import "./emailText.css";

/**
 * An e-mail address that may wrap onto more lines, but only after "@" or "."; a part between them that is wider than
 * its box ends in an ellipsis, and the whole address shows in a tooltip. A huge one is clipped as every back-end text is.
 */
export function EmailText({ email, style }: { email: string; style?: CSSProperties }) {
  const shown = clipText(email);
  return (
    <Tooltip title={shown}>
      <Typography.Text type="secondary" className="email-text" style={style}>
        {emailBreaks(shown).map((piece, index) => (
          <Fragment key={index}>
            {index > 0 && <wbr />}
            <span className="email-text-piece">{piece}</span>
          </Fragment>
        ))}
      </Typography.Text>
    </Tooltip>
  );
}
