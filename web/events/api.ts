// Typed calls of the event workspace; no component holds a path of the service.
import { api, apiBaseUrl, currentAccessToken } from "../api";
import type { Album, DorsalConfigResponse, StorageSettings } from "../api";
import { eventsListPath, type EventsFilter } from "./eventsQuery";
import type {
  CreateEventRequest,
  CreateEventResponse,
  CreatePricingRuleRequest,
  DefaultPricing,
  Event,
  EventListResponse,
  ManagedPricing,
  OcrDiscardResult,
  OcrRetryResult,
  UpdateEventRequest,
  UpdatePricingRuleRequest,
  WatermarkSettings,
  WatermarkUpdateRequest,
} from "./types";
import { createWatermarkImageCalls } from "./watermarkImageCalls";

function imageForm(file: Blob): FormData {
  const form = new FormData();
  form.append("file", file);
  return form;
}

export const eventsApi = {
  list: (role: string, filter: EventsFilter) => api.get<EventListResponse>(eventsListPath(role, filter)),
  get: (id: string) => api.get<Event>(`/events/admin/${id}`),
  create: (request: CreateEventRequest) => api.post<CreateEventResponse>("/events", request),
  update: (id: string, request: UpdateEventRequest) => api.patch(`/events/${id}`, request),
  remove: (id: string) => api.delete(`/events/${id}`),
  uploadCover: (id: string, file: Blob) => api.post(`/events/${id}/cover-image`, imageForm(file)),
  publish: (id: string) => api.patch(`/events/${id}/publish`),
  archive: (id: string) => api.patch(`/events/${id}/archive`),
  discardRecognition: (id: string) => api.post<OcrDiscardResult>(`/events/${id}/ocr/discard`),
  retryRecognition: (id: string) => api.post<OcrRetryResult>(`/events/${id}/ocr/retry`),
  bibConfig: (id: string) => api.get<DorsalConfigResponse>(`/events/${id}/dorsal-config`),
};

export const albumsApi = {
  ofEvent: (eventId: string) => api.get<Album[]>(`/albums/event/${eventId}`),
  create: (eventId: string, title: string, folder: string) => api.post("/albums", { eventId, title, folder }),
  rename: (id: string, title: string) => api.patch(`/albums/${id}`, { title }),
  remove: (id: string) => api.delete(`/albums/${id}`),
};

export const pricingApi = {
  defaults: () => api.get<DefaultPricing>("/pricing/default"),
  managed: () => api.get<ManagedPricing>("/pricing/managed"),
  create: (request: CreatePricingRuleRequest) => api.post("/pricing", request),
  update: (ruleId: string, request: UpdatePricingRuleRequest) => api.patch(`/pricing/${ruleId}`, request),
  remove: (ruleId: string) => api.delete(`/pricing/${ruleId}`),
};

const watermarkImage = createWatermarkImageCalls({ baseUrl: apiBaseUrl, token: currentAccessToken });

export const settingsApi = {
  storage: () => api.get<StorageSettings>("/settings"),
  watermark: () => api.get<WatermarkSettings>("/users/me/watermark"),
  saveWatermark: (values: WatermarkUpdateRequest) => api.patch<WatermarkSettings>("/users/me/watermark", values),
  uploadWatermarkImage: (file: Blob) => watermarkImage.upload(file) as Promise<WatermarkSettings>,
  removeWatermarkImage: () => watermarkImage.remove() as Promise<WatermarkSettings>,
};
