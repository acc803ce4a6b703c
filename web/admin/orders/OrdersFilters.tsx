import { Input, Select } from "antd";
import type { OrderStatus } from "../types";
import type { OrderFilters } from "./orderList";
import { ORDER_STATUS_OPTIONS } from "./orderStatus";

interface Props {
  filters: OrderFilters;
  onChange: (filters: OrderFilters) => void;
}

/** The search applies when submitted (Enter, its button, or clearing it); the status as soon as it changes. */
export function OrdersFilters({ filters, onChange }: Props) {
  return (
    <div style={{ display: "flex", flexWrap: "wrap", gap: 12, marginBottom: 16 }}>
      {/* 300 pixels of text field; the search button comes beside it, so the placeholder is never cut. */}
      <Input.Search
        style={{ width: 332 }}
        placeholder="Buscar por cliente, evento o ID..."
        maxLength={100}
        allowClear
        onSearch={(search) => onChange({ ...filters, search })}
      />
      <Select<OrderStatus>
        style={{ width: 160 }}
        placeholder="Estado"
        allowClear
        value={filters.status ?? undefined}
        options={ORDER_STATUS_OPTIONS}
        onChange={(status) => onChange({ ...filters, status: status ?? null })}
      />
    </div>
  );
}
