// Every request path of the event workspace. Each identifier is encoded as one segment, so an id taken from the
// address or from an answer cannot reach another route.
import { apiPath } from "../api";
import { eventsListPath } from "./list/eventsQuery";

export const eventPaths = {
  list: eventsListPath,
  detail: (id: string) => apiPath`/events/admin/${id}`,
  event: (id: string) => apiPath`/events/${id}`,
  cover: (id: string) => apiPath`/events/${id}/cover-image`,
  publish: (id: string) => apiPath`/events/${id}/publish`,
  archive: (id: string) => apiPath`/events/${id}/archive`,
  discardRecognition: (id: string) => apiPath`/events/${id}/ocr/discard`,
  retryRecognition: (id: string) => apiPath`/events/${id}/ocr/retry`,
  bibConfig: (id: string) => apiPath`/events/${id}/dorsal-config`,
  albumsOf: (eventId: string) => apiPath`/albums/event/${eventId}`,
  album: (id: string) => apiPath`/albums/${id}`,
  pricingRule: (ruleId: string) => apiPath`/pricing/${ruleId}`,
};
