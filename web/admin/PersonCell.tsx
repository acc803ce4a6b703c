import { Typography } from "antd";

/** A person in a table: the name in bold over the e-mail in small secondary text; long ones wrap. */
export function PersonCell({ name, email }: { name: string; email: string }) {
  return (
    <div style={{ display: "flex", flexDirection: "column", overflowWrap: "anywhere" }}>
      <Typography.Text strong>{name}</Typography.Text>
      <Typography.Text type="secondary" style={{ fontSize: 12 }}>
        {email}
      </Typography.Text>
    </div>
  );
}
