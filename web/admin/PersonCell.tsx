import { Typography } from "antd";
import { clipText } from "../format";

/** A person in a table: the name in bold over the e-mail in small secondary text; long ones wrap. */
export function PersonCell({ name, email }: { name: string; email: string }) {
  return (
    <div style={{ display: "flex", flexDirection: "column", overflowWrap: "break-word" }}>
      <Typography.Text strong>{clipText(name)}</Typography.Text>
      {/* An e-mail is one long word: it may break anywhere. */}
      <Typography.Text type="secondary" style={{ fontSize: 12, overflowWrap: "anywhere" }}>
        {clipText(email)}
      </Typography.Text>
    </div>
  );
}
