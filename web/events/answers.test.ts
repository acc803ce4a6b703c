import { always, describeAnswerEdges, FAILS, ODD_TEXT } from "../testing/answerEdges";
import { albumsApi, eventsApi, pricingApi, settingsApi } from "./api";
import type { BibConfig, Event } from "./types";

const file = new Blob(["png"], { type: "image/png" });
const missingText = { null: "", missing: "" };

/** A missing date shows as nothing, a missing count as 0; the detail's own fields take their defaults, in a list too. */
const event = (at: string) => ({
  [`${at}.dateStart`]: missingText,
  [`${at}.dateEnd`]: missingText,
  [`${at}.photoCount`]: always(0),
  [`${at}.priceMode`]: always("public"),
  [`${at}.coverUrl`]: { null: null, text: ODD_TEXT, missing: null },
  [`${at}.bunnyFolder`]: missingText,
});

/** The bib card: no configuration yet; a missing length is 3, missing references are none. */
const bibConfig = {
  "$.config": { null: null },
  "$.config.expected_digits": always(3),
  "$.config.referencias": always([]),
};

/** No price known, no rule of its own, no tiers. */
const price = (at: string) => ({ [at]: { null: null }, [`${at}.tiers`]: always([]) });
const rule = (at: string) => ({ ...price(at), [`${at}.eventId`]: { null: null, text: ODD_TEXT } });

/**
 * No image. A stored size or gap that is not a number is kept for the label, and the preview takes its default; the
 * position and the repetition are closed sets.
 */
const watermark = {
  "$.watermarkImageUrl": { null: null, text: ODD_TEXT },
  "$.watermarkSize": { text: ODD_TEXT },
  "$.watermarkGap": { text: ODD_TEXT },
  "$.watermarkPosition": { text: FAILS },
  "$.watermarkRepetition": { text: FAILS },
};

// Inside, the service's names read in English: each edge's result is put back in the answer's shape, so that every
// field is still found where the answer has it.
const asAnswered = ({ folder, ...event }: Event) => ({ ...event, bunnyFolder: folder });
const asAnsweredList = (answer: unknown) => ({ data: (answer as { data: Event[] }).data.map(asAnswered) });
const asAnsweredBibConfig = (config: unknown) => {
  if (config === null) return { config: null };
  const { bibLength, plates } = config as BibConfig;
  return { config: { expected_digits: bibLength, referencias: plates.map((numero) => ({ numero })) } };
};

const watermarkValues = {
  watermarkOpacity: 35,
  watermarkSize: 30,
  watermarkGap: 25,
  watermarkPosition: "top-left",
  watermarkRepetition: "tiled",
} as const;

// What a field turned null, into a text or missing reads as where the contract gives it a default or lets it be
// null; every other such field fails the call.
await describeAnswerEdges(
  "events",
  {
    "GET /api/events/me": { call: () => eventsApi.list("admin", { search: "" }), read: asAnsweredList },
    "GET /api/events/admin/list": { call: () => eventsApi.list("superuser", { search: "" }), read: asAnsweredList },
    "POST /api/events": {
      call: () =>
        eventsApi.create({
          title: "t",
          location: "l",
          dateStart: "2025-01-01",
          dateEnd: "2025-01-01",
          folder: "T",
          priceMode: "public",
        }),
    },
    "GET /api/events/admin/{id}": { call: () => eventsApi.get("evt-1"), read: (event) => asAnswered(event as Event) },
    "POST /api/events/{id}/ocr/discard": { call: () => eventsApi.discardRecognition("evt-1") },
    "POST /api/events/{id}/ocr/retry": { call: () => eventsApi.retryRecognition("evt-1") },
    "GET /api/events/{id}/dorsal-config": { call: () => eventsApi.bibConfig("evt-1"), read: asAnsweredBibConfig },
    "GET /api/pricing/default": { call: () => pricingApi.defaults() },
    "GET /api/pricing/managed": { call: () => pricingApi.managed() },
    "GET /api/albums/event/{eventId}": { call: () => albumsApi.ofEvent("evt-1") },
    "GET /api/settings": { call: () => settingsApi.storage() },
    "GET /api/users/me/watermark": { call: () => settingsApi.watermark() },
    "PATCH /api/users/me/watermark": { call: () => settingsApi.saveWatermark(watermarkValues) },
    "POST /api/users/me/watermark-image": { call: () => settingsApi.uploadWatermarkImage(file) },
    "DELETE /api/users/me/watermark-image": { call: () => settingsApi.removeWatermarkImage() },
  },
  {
    "GET /api/events/me": event("$.data[]"),
    "GET /api/events/admin/list": event("$.data[]"),
    "POST /api/events": event("$.event"),
    "GET /api/events/admin/{id}": event("$"),
    "GET /api/events/{id}/dorsal-config": bibConfig,
    "GET /api/pricing/default": { ...price("$.effective"), ...rule("$.own") },
    "GET /api/pricing/managed": { ...price("$.events[].effective"), ...rule("$.events[].rule") },
    // A blank title; a missing count is 0.
    "GET /api/albums/event/{eventId}": { "$[].title": missingText, "$[].photoCount": always(0) },
    // An empty zone or password is no settings, an empty endpoint the service's own; the number may be empty.
    "GET /api/settings": {
      "$.bunnyStorageZone": missingText,
      "$.bunnyStoragePassword": missingText,
      "$.bunnyStorageEndpoint": missingText,
      "$.whatsappNumber": missingText,
    },
    "GET /api/users/me/watermark": watermark,
    "PATCH /api/users/me/watermark": watermark,
    "POST /api/users/me/watermark-image": watermark,
    "DELETE /api/users/me/watermark-image": watermark,
  },
);
