import { Button, Input, Popconfirm, Select, Space, Table, Tag, Typography, message } from "antd";
import { Pencil, Plus, RotateCw, Trash2 } from "lucide-react";
import { useCallback, useState } from "react";
import { useNavigate } from "react-router";
import { errorText, homePathForRole, isStorageDeleteFailed, useAction, useAuth, useLoadedValue } from "../../api";
import { clipText, dateText } from "../../format";
import { eventsApi } from "../api";
import { SEARCH_MAX } from "../fieldLimits";
import { eventStatusTag, statusFilterOptions } from "./eventStatus";
import type { Event } from "../types";

/** Both homes' index: the photographer's own events, or every event for the operator. */
export function EventsPage() {
  const { user } = useAuth();
  const role = String(user?.role ?? "");
  const home = homePathForRole(user?.role);
  const navigate = useNavigate();
  const [search, setSearch] = useState("");
  const [status, setStatus] = useState<string>();
  const actions = useAction();

  // Filters change while a load runs; only the latest answer reaches the table, and a failure keeps what it shows.
  const listEvents = useCallback(() => eventsApi.list(role, { search, status }), [role, search, status]);
  const list = useLoadedValue(listEvents, { onFailure: () => void message.error("Error al cargar eventos", 3) });
  const events = list.value?.data ?? [];

  const remove = async (id: string) => {
    const outcome = await actions.run(`remove ${id}`, () => eventsApi.remove(id), {
      success: "Evento eliminado",
      failure: (error) =>
        isStorageDeleteFailed(error)
          ? {
              text: "No se pudieron eliminar los archivos del almacenamiento. El evento sigue intacto: reinténtalo.",
              seconds: 8,
            }
          : { text: errorText(error, "Error al eliminar evento"), seconds: 3 },
    });
    if (outcome.state === "done") void list.reload();
  };

  const columns = [
    {
      title: "Título",
      dataIndex: "title",
      render: (title: string) => <Typography.Text strong>{clipText(title)}</Typography.Text>,
    },
    { title: "Ubicación", dataIndex: "location", render: (location: string) => clipText(location) },
    { title: "Inicio", dataIndex: "dateStart", render: (date?: string | null) => dateText(date) },
    { title: "Fin", dataIndex: "dateEnd", render: (date?: string | null) => dateText(date) },
    {
      title: "Fotos",
      dataIndex: "photoCount",
      align: "right" as const,
      render: (count?: number) => count ?? 0,
    },
    {
      title: "Estado",
      dataIndex: "status",
      render: (value: string) => {
        const tag = eventStatusTag(value);
        return <Tag color={tag.color}>{tag.label}</Tag>;
      },
    },
    {
      title: "Acciones",
      key: "actions",
      render: (_: unknown, event: Event) => (
        <Space size={0}>
          <Button type="link" icon={<Pencil strokeWidth={2} />} onClick={() => void navigate(`${home}/${event.id}`)}>
            Editar
          </Button>
          <Popconfirm
            title="¿Eliminar este evento?"
            okText="Eliminar"
            cancelText="Cancelar"
            onConfirm={() => void remove(event.id)}
          >
            <Button type="link" danger icon={<Trash2 strokeWidth={2} />}>
              Eliminar
            </Button>
          </Popconfirm>
        </Space>
      ),
    },
  ];

  return (
    <div data-screen="events">
      <div style={{ display: "flex", justifyContent: "space-between", alignItems: "center", marginBottom: 16 }}>
        <Typography.Title level={4} style={{ margin: 0 }}>
          Eventos
        </Typography.Title>
        <Button type="primary" icon={<Plus strokeWidth={2} />} onClick={() => void navigate(`${home}/new`)}>
          Nuevo Evento
        </Button>
      </div>
      <Space wrap style={{ marginBottom: 16 }}>
        <Input.Search
          maxLength={SEARCH_MAX}
          placeholder="Buscar eventos..."
          allowClear
          style={{ width: 300 }}
          onSearch={(text) => setSearch(text)}
        />
        <Select
          placeholder="Estado"
          allowClear
          style={{ width: 150 }}
          options={statusFilterOptions}
          value={status}
          onChange={(value?: string) => setStatus(value)}
        />
        {/* A load under way is always for the current filters: pressing again would only ask the same twice. */}
        <Button icon={<RotateCw strokeWidth={2} />} onClick={list.refresh}>
          Actualizar
        </Button>
      </Space>
      <Table<Event>
        rowKey="id"
        columns={columns}
        dataSource={events}
        loading={list.loading}
        pagination={{ pageSize: 20, showSizeChanger: false }}
        locale={{ emptyText: "Todavía no hay eventos. Crea el primero con «Nuevo Evento»." }}
      />
    </div>
  );
}
