import { Button, Card, Form, Input, Modal, Popconfirm, Space, Tag, Typography, message } from "antd";
import { Check, Save, Trash2 } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router";
import { errorText, isStorageDeleteFailed } from "../api";
import { eventsApi } from "./api";
import { calendarDateOf } from "./calendarDate";
import { CoverChooser } from "./CoverChooser";
import { versionedCoverUrl } from "./coverAddress";
import { CoverFrame } from "./CoverFrame";
import { DateField } from "./DateField";
import { updateEventRequest, type EventFormValues } from "./eventRequests";
import { eventStatusTag } from "./eventStatus";
import { PriceModeSwitch } from "./PriceModeSwitch";
import { readDataUrl } from "./readDataUrl";
import { isOcrPendingRefusal } from "./recognitionTexts";
import type { Event } from "./types";
import { useOneRun } from "./useOneRun";
import type { RecognitionJobs } from "./useRecognitionJobs";
import { useStillHere } from "./useStillHere";

interface EventEditCardProps {
  eventId: string;
  /** None until loaded, and after a failed load. */
  event: Event | undefined;
  onEventChange: (change: Partial<Event>) => void;
  recognition: RecognitionJobs;
  /** Where the events list is: the page goes back there once the event is deleted. */
  home: string;
}

const required = [{ required: true }];

/** The event's own fields, its cover, and the actions on the whole event. */
export function EventEditCard({ eventId, event, onEventChange, recognition, home }: EventEditCardProps) {
  const navigate = useNavigate();
  const [saving, setSaving] = useState(false);
  const [cover, setCover] = useState<{ file: File; preview: string }>();
  const [coverAddress, setCoverAddress] = useState(event?.coverUrl || undefined);
  const [coverUploading, setCoverUploading] = useState(false);
  const oneRun = useOneRun();
  const stillHere = useStillHere();

  // The card appears once the opening load has ended; the form starts from what it answered.
  const [initialValues] = useState<Partial<EventFormValues>>(() => ({
    title: event?.title,
    location: event?.location,
    dateStart: calendarDateOf(event?.dateStart),
    dateEnd: calendarDateOf(event?.dateEnd),
    priceMode: event?.priceMode ?? "public",
  }));

  const save = (values: EventFormValues) =>
    oneRun("save", async () => {
      setSaving(true);
      try {
        const request = updateEventRequest(values);
        await eventsApi.update(eventId, request);
        onEventChange({ priceMode: request.priceMode });
        void message.success("Evento actualizado");
      } catch (error) {
        void message.error(errorText(error, "Error al guardar"));
      } finally {
        setSaving(false);
      }
    });

  const chooseCover = async (file: File) => {
    const preview = await readDataUrl(file);
    setCover({ file, preview });
  };

  const uploadCover = () =>
    oneRun("cover", async () => {
      if (!cover) return;
      setCoverUploading(true);
      try {
        await eventsApi.uploadCover(eventId, cover.file);
        const reloaded = await eventsApi.get(eventId);
        setCover(undefined);
        setCoverAddress(versionedCoverUrl(reloaded?.coverUrl, Date.now()));
        void message.success("Portada actualizada");
      } catch (error) {
        void message.error(errorText(error, "No se pudo subir la portada"));
      } finally {
        setCoverUploading(false);
      }
    });

  // Publishing counts as running while its dialog is open, so a second press cannot stack another dialog.
  const publish = () =>
    oneRun("publish", async () => {
      try {
        await eventsApi.publish(eventId);
        void message.success("Evento publicado");
        onEventChange({ status: "published" });
      } catch (error) {
        const text = errorText(error, "Error al publicar");
        if (!isOcrPendingRefusal(text)) {
          void message.error(text);
          return;
        }
        recognition.pendingAgain();
        // The dialog only discards; publishing stays the user's next step.
        await new Promise<void>((closed) =>
          Modal.confirm({
            title: "El OCR sigue pendiente",
            content:
              "Hay trabajos de OCR que no han terminado, y el evento no se publica hasta que se resuelvan. Puedes " +
              "descartarlos y publicar sin ellos: las fotos conservan los dorsales que ya tengan.",
            okText: "Descartar y publicar",
            cancelText: "Esperar al OCR",
            onOk: () => recognition.discard(),
            afterClose: closed,
          }),
        );
      }
    });

  const archive = () =>
    oneRun("archive", async () => {
      try {
        await eventsApi.archive(eventId);
        void message.success("Evento archivado");
        onEventChange({ status: "archived" });
      } catch (error) {
        void message.error(errorText(error, "Error al archivar"));
      }
    });

  const remove = () =>
    oneRun("remove", async () => {
      const onThisPage = stillHere();
      try {
        await eventsApi.remove(eventId);
        void message.success("Evento eliminado");
        if (onThisPage()) void navigate(home);
      } catch (error) {
        if (isStorageDeleteFailed(error)) {
          void message.error(
            "No se pudieron eliminar los archivos del almacenamiento. El evento sigue intacto: vuelve a intentarlo.",
            8,
          );
        } else {
          void message.error(errorText(error, "Error al eliminar"));
        }
      }
    });

  const status = event?.status;
  const tag = status !== undefined ? eventStatusTag(status) : undefined;

  return (
    <Card>
      <div style={{ display: "flex", alignItems: "center", gap: 12, marginBottom: 24 }}>
        <Typography.Title level={4} style={{ margin: 0 }}>
          Editar Evento
        </Typography.Title>
        {tag && <Tag color={tag.color}>{tag.label}</Tag>}
      </div>
      <Form<EventFormValues>
        layout="vertical"
        autoComplete="off"
        initialValues={initialValues}
        onFinish={(values) => void save(values)}
      >
        <Form.Item label="Título" name="title" rules={required}>
          <Input />
        </Form.Item>
        <Form.Item label="Ubicación" name="location" rules={required}>
          <Input />
        </Form.Item>
        <div style={{ display: "flex", gap: 16 }}>
          <Form.Item label="Fecha inicio" name="dateStart" rules={required} style={{ flex: 1 }}>
            <DateField />
          </Form.Item>
          <Form.Item label="Fecha fin" name="dateEnd" rules={required} style={{ flex: 1 }}>
            <DateField />
          </Form.Item>
        </div>
        <Form.Item label="Precio de las fotos" name="priceMode">
          <PriceModeSwitch />
        </Form.Item>
        <Form.Item label="Portada">
          <CoverFrame source={cover?.preview ?? coverAddress} />
          <Space wrap style={{ marginTop: 8 }}>
            <CoverChooser onChoose={(file) => void chooseCover(file)} />
            <Button
              type="primary"
              icon={<Save strokeWidth={2} />}
              loading={coverUploading}
              disabled={!cover}
              onClick={() => void uploadCover()}
            >
              Subir portada
            </Button>
          </Space>
        </Form.Item>
        <Space wrap>
          <Button type="primary" htmlType="submit" icon={<Save strokeWidth={2} />} loading={saving}>
            Guardar
          </Button>
          {status !== "published" && (
            <Button
              icon={<Check strokeWidth={2} />}
              style={{ borderColor: "#22c55e", color: "#22c55e" }}
              onClick={() => void publish()}
            >
              Publicar
            </Button>
          )}
          {status !== "archived" && (
            <Button style={{ borderColor: "#f59e0b", color: "#f59e0b" }} onClick={() => void archive()}>
              Archivar
            </Button>
          )}
          <Popconfirm
            title="¿Eliminar este evento?"
            okText="Eliminar"
            cancelText="Cancelar"
            onConfirm={() => void remove()}
          >
            <Button danger icon={<Trash2 strokeWidth={2} />}>
              Eliminar
            </Button>
          </Popconfirm>
        </Space>
      </Form>
    </Card>
  );
}
