import { Button, Card, Form, Tag, Typography } from "antd";
import { Save } from "lucide-react";
import { useState } from "react";
import { errorText, useAction } from "../../api";
import { eventsApi } from "../api";
import { eventStatusTag } from "../list/eventStatus";
import type { RecognitionJobs } from "../recognition/useRecognitionJobs";
import type { Event } from "../types";
import { calendarDateOf, clipText } from "../../format";
import { EventCover } from "./EventCover";
import { EventFields } from "./EventFields";
import { EventLifecycleActions } from "./EventLifecycleActions";
import { updateEventRequest, type EventFormValues } from "./eventRequests";

interface EventEditCardProps {
  eventId: string;
  /** None until loaded, and after a failed load. */
  event: Event | undefined;
  onEventChange: (change: Partial<Event>) => void;
  recognition: RecognitionJobs;
  /** Where the events list is: the page goes back there once the event is deleted. */
  home: string;
}

/** The event's own fields, its cover, and the actions on the whole event. */
export function EventEditCard({ eventId, event, onEventChange, recognition, home }: EventEditCardProps) {
  const actions = useAction();

  // The card appears once the opening load has ended; the form starts from what it answered,
  // its texts shown as every back-end text is: a huge one whole would stall the field.
  const [initialValues] = useState<Partial<EventFormValues>>(() => ({
    title: event && clipText(event.title),
    location: event && clipText(event.location),
    dateStart: calendarDateOf(event?.dateStart),
    dateEnd: calendarDateOf(event?.dateEnd),
    priceMode: event?.priceMode ?? "public",
  }));

  const save = (values: EventFormValues) =>
    actions.run(
      "save",
      async () => {
        const request = updateEventRequest(values);
        await eventsApi.update(eventId, request);
        onEventChange({ priceMode: request.priceMode });
      },
      { success: "Evento actualizado", failure: (error) => errorText(error, "Error al guardar") },
    );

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
        <EventFields />
        <EventCover eventId={eventId} coverUrl={event?.coverUrl} />
        <EventLifecycleActions
          eventId={eventId}
          status={status}
          onEventChange={onEventChange}
          recognition={recognition}
          home={home}
          leading={
            <Button type="primary" htmlType="submit" icon={<Save strokeWidth={2} />} loading={actions.busy("save")}>
              Guardar
            </Button>
          }
        />
      </Form>
    </Card>
  );
}
