import { Button, Card, Popconfirm, message } from "antd";
import { useEffect, useState } from "react";
import { useParams } from "react-router";
import { homePathForRole, useAuth } from "../api";
import { BackButton } from "./BackButton";
import { AlbumsCard } from "./AlbumsCard";
import { eventsApi } from "./api";
import { BibCard } from "./BibCard";
import { EventEditCard } from "./EventEditCard";
import { EventPriceCard } from "./EventPriceCard";
import type { BibCardConfig, Event } from "./types";
import { useRecognitionJobs } from "./useRecognitionJobs";

/** One event's page. Keyed by the event: opening another event starts from nothing, with no answer of the last one. */
export function EventDetailPage() {
  const { id = "" } = useParams();
  return <EventDetail key={id} eventId={id} />;
}

function EventDetail({ eventId }: { eventId: string }) {
  const { user } = useAuth();
  const home = homePathForRole(user?.role);
  const [event, setEvent] = useState<Event>();
  const [loading, setLoading] = useState(true);
  const [bibConfig, setBibConfig] = useState<BibCardConfig | null>();
  const recognition = useRecognitionJobs(eventId);

  useEffect(() => {
    eventsApi.bibConfig(eventId).then(
      (answer) => setBibConfig(answer?.config ?? null),
      () => undefined,
    );
    eventsApi
      .get(eventId)
      .then(setEvent, () => void message.error("Error al cargar evento"))
      .finally(() => setLoading(false));
  }, [eventId]);

  if (loading) return null;

  return (
    <div data-screen="event">
      <BackButton home={home} />
      <div style={{ display: "flex", gap: 24, alignItems: "flex-start" }}>
        <div style={{ flex: 1, minWidth: 0, display: "flex", flexDirection: "column", gap: 24 }}>
          <EventEditCard
            eventId={eventId}
            event={event}
            onEventChange={(change) => setEvent((kept) => kept && { ...kept, ...change })}
            recognition={recognition}
            home={home}
          />
          <AlbumsCard eventId={eventId} eventFolder={event?.bunnyFolder ?? ""} ready={!!event} />
          <BibCard config={bibConfig} retrying={recognition.retrying} onRetry={() => void recognition.retry()} />
          <EventPriceCard eventId={eventId} ready={!!event} />
        </div>
        <Card title="Acciones" style={{ width: 320, flexShrink: 0 }}>
          {!recognition.discardDone && (
            <Popconfirm
              title="¿Descartar el OCR pendiente?"
              description="Los trabajos que no terminaron se cancelan y el evento queda libre para publicar. Las fotos conservan los dorsales que ya tengan; no se detectan dorsales nuevos."
              okText="Descartar"
              cancelText="Cancelar"
              onConfirm={() => void recognition.discard()}
            >
              <Button block disabled={!event} loading={recognition.discarding}>
                Descartar OCR pendiente
              </Button>
            </Popconfirm>
          )}
        </Card>
      </div>
    </div>
  );
}
