import { Button, Popconfirm, Tooltip } from "antd";
import { CircleCheck, CircleX } from "lucide-react";
import type { ReactNode } from "react";

const COMPLETED_GREEN = "#52c41a";

/** The confirmation that every cancellation of an order goes through, in the table and in the drawer. */
export function ConfirmCancel({ onConfirm, children }: { onConfirm: () => void; children: ReactNode }) {
  return (
    <Popconfirm
      title="¿Cancelar este pedido?"
      description="El cliente verá el pedido como cancelado. Esta acción no se puede deshacer."
      okText="Cancelar"
      okButtonProps={{ danger: true }}
      cancelText="Volver"
      onConfirm={onConfirm}
      styles={{ root: { maxWidth: 360 } }}
    >
      {children}
    </Popconfirm>
  );
}

interface RowActionProps {
  busy: boolean;
  onComplete: () => void;
  onCancel: () => void;
}

/** A pending order's two actions in its table row, each asking first. */
export function RowOrderActions({ busy, onComplete, onCancel }: RowActionProps) {
  return (
    <>
      <Popconfirm
        title="¿Completar este pedido?"
        description="El pedido queda como entregado."
        okText="Completar"
        cancelText="Volver"
        onConfirm={onComplete}
      >
        <Tooltip title="Completar">
          <Button
            type="link"
            aria-label="Completar"
            loading={busy}
            icon={<CircleCheck strokeWidth={2} color={COMPLETED_GREEN} />}
          />
        </Tooltip>
      </Popconfirm>
      <ConfirmCancel onConfirm={onCancel}>
        <Tooltip title="Cancelar">
          <Button type="link" danger aria-label="Cancelar" loading={busy} icon={<CircleX strokeWidth={2} />} />
        </Tooltip>
      </ConfirmCancel>
    </>
  );
}

/** A pending order's actions in the drawer: completing needs no confirmation there, cancelling still does. */
export function DrawerOrderActions({ busy, onComplete, onCancel }: RowActionProps) {
  return (
    <div className="dialog-actions" style={{ display: "flex", justifyContent: "flex-end", gap: 8 }}>
      <Button type="primary" loading={busy} icon={<CircleCheck strokeWidth={2} />} onClick={onComplete}>
        Completar
      </Button>
      <ConfirmCancel onConfirm={onCancel}>
        <Button danger loading={busy} icon={<CircleX strokeWidth={2} />}>
          Cancelar
        </Button>
      </ConfirmCancel>
    </div>
  );
}
