import { Tag } from "antd";
import { orderStatusTag } from "./orderStatus";

export function OrderStatusTag({ status }: { status: string }) {
  const tag = orderStatusTag(status);
  return <Tag color={tag.color}>{tag.label}</Tag>;
}
