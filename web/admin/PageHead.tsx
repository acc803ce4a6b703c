import { Button, Typography } from "antd";
import { RotateCw } from "lucide-react";
import type { ReactNode } from "react";

/** A page's title with its icon, and "Actualizar" at the right. */
export function PageHead({ icon, title, onRefresh }: { icon: ReactNode; title: string; onRefresh: () => void }) {
  return (
    <div style={{ display: "flex", alignItems: "center", justifyContent: "space-between", gap: 16, marginBottom: 16 }}>
      <Typography.Title level={4} style={{ margin: 0, display: "flex", alignItems: "center", gap: 8 }}>
        {icon}
        {title}
      </Typography.Title>
      <Button icon={<RotateCw strokeWidth={2} />} onClick={onRefresh}>
        Actualizar
      </Button>
    </div>
  );
}
