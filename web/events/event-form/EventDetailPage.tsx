import { Button, Card, Popconfirm, message } from "antd";
import { useCallback, useMemo } from "react";
import { useParams } from "react-router";
import { homePathForRole, useAuth, useLoadedValue } from "../../api";
import { BackButton } from "../list/BackButton";
import { AlbumsCard } from "../albums/AlbumsCard";
import { eventsApi } from "../api";
import { BibCard } from "../recognition/BibCard";
import { EventEditCard } from "./EventEditCard";
import { PriceRuleCard } from "../pricing/PriceRuleCard";
import { eventPriceRule } from "../pricing/usePriceRule";
import { useRecognitionJobs } from "../recognition/useRecognitionJobs";

/** One event's page. Keyed by the event: opening another event starts from nothing, with no answer of the last one. */
export function EventDetailPage() {
  const { id = "" } = useParams();
  return <EventDetail key={id} eventId={id} />;
}

function EventDetail({ eventId }: { eventId: string }) {
  const { user } = useAuth();
  const home = homePathForRole(user?.role);
  const recognition = useRecognitionJobs(eventId);
  // Loaded once, on its own; a failure shows nothing.
  const loadBibConfig = useCallback(() => eventsApi.bibConfig(eventId), [eventId]);
  const { value: bibConfig } = useLoadedValue(loadBibConfig);
  const loadEvent = useCallback(() => eventsApi.get(eventId), [eventId]);
  const priceRule = useMemo(() => eventPriceRule(eventId), [eventId]);
  const eventLoad = useLoadedValue(loadEvent, { onFailure: () => void message.error("Error al cargar evento") });
  const event = eventLoad.value;

  if (eventLoad.loading) return null;

  return (
    <div data-screen="event">
      <BackButton home={home} />
      <div style={{ display: "flex", gap: 24, alignItems: "flex-start" }}>
        <div style={{ flex: 1, minWidth: 0, display: "flex", flexDirection: "column", gap: 24 }}>
          <EventEditCard
            eventId={eventId}
            event={event}
            onEventChange={(change) => eventLoad.change((kept) => kept && { ...kept, ...change })}
            recognition={recognition}
            home={home}
          />
          <AlbumsCard eventId={eventId} eventFolder={event?.folder ?? ""} ready={!!event} />
          <BibCard config={bibConfig} retrying={recognition.retrying} onRetry={() => void recognition.retry()} />
          <PriceRuleCard source={priceRule} ready={!!event} />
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
