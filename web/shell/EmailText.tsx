import { Typography } from "antd";
import { Fragment, type CSSProperties } from "react";
import { emailBreaks } from "./emailBreaks";

/** An e-mail address that may wrap onto more lines, but only after "@" or ".". */
export function EmailText({ email, style }: { email: string; style?: CSSProperties }) {
  return (
    <Typography.Text type="secondary" className="email-text" style={style}>
      {emailBreaks(email).map((piece, index) => (
        <Fragment key={index}>
          {index > 0 && <wbr />}
          <span className="email-text-piece">{piece}</span>
        </Fragment>
      ))}
    </Typography.Text>
  );
}
