// Typed calls of the event workspace; no component holds a path of the service. Every answer the workspace reads is
// read here, through its schema, before a screen sees it.
import { z } from "zod";
import { albumSchema, api, apiBaseUrl, currentAccessToken, storageSettingsSchema } from "../api";
import type { EventsFilter } from "./list/eventsQuery";
import { eventPaths as paths } from "./paths";
import {
  bibConfigResponseSchema,
  createEventResponseSchema,
  defaultPricingSchema,
  eventListResponseSchema,
  eventSchema,
  managedPricingSchema,
  recognitionDiscardSchema,
  recognitionRetrySchema,
  watermarkSettingsSchema,
  type NewEvent,
  type CreatePricingRuleRequest,
  type UpdateEventRequest,
  type UpdatePricingRuleRequest,
  type WatermarkUpdateRequest,
} from "./types";
import { createWatermarkImageCalls } from "./settings/watermarkImageCalls";

function imageForm(file: Blob): FormData {
  const form = new FormData();
  form.append("file", file);
  return form;
}

export const eventsApi = {
  list: (role: string, filter: EventsFilter) => api.get(paths.list(role, filter), { answer: eventListResponseSchema }),
  get: (id: string) => api.get(paths.detail(id), { answer: eventSchema }),
  create: ({ folder, ...event }: NewEvent) =>
    api.post("/events", { ...event, bunnyFolder: folder }, { answer: createEventResponseSchema }),
  update: (id: string, request: UpdateEventRequest) => api.patch(paths.event(id), request),
  remove: (id: string) => api.delete(paths.event(id)),
  uploadCover: (id: string, file: Blob) => api.post(paths.cover(id), imageForm(file), { timeLimit: "long" }),
  publish: (id: string) => api.patch(paths.publish(id)),
  archive: (id: string) => api.patch(paths.archive(id)),
  discardRecognition: (id: string) =>
    api.post(paths.discardRecognition(id), undefined, { answer: recognitionDiscardSchema }),
  retryRecognition: (id: string) => api.post(paths.retryRecognition(id), undefined, { answer: recognitionRetrySchema }),
  bibConfig: (id: string) =>
    api.get(paths.bibConfig(id), { answer: bibConfigResponseSchema }).then((answer) => answer.config),
};

export const albumsApi = {
  ofEvent: (eventId: string) => api.get(paths.albumsOf(eventId), { answer: z.array(albumSchema) }),
  create: (eventId: string, title: string, folder: string) => api.post("/albums", { eventId, title, folder }),
  rename: (id: string, title: string) => api.patch(paths.album(id), { title }),
  remove: (id: string) => api.delete(paths.album(id)),
};

export const pricingApi = {
  defaults: () => api.get("/pricing/default", { answer: defaultPricingSchema }),
  managed: () => api.get("/pricing/managed", { answer: managedPricingSchema }),
  create: (request: CreatePricingRuleRequest) => api.post("/pricing", request),
  update: (ruleId: string, request: UpdatePricingRuleRequest) => api.patch(paths.pricingRule(ruleId), request),
  remove: (ruleId: string) => api.delete(paths.pricingRule(ruleId)),
};

const watermarkImage = createWatermarkImageCalls({
  baseUrl: apiBaseUrl,
  token: currentAccessToken,
  answer: watermarkSettingsSchema,
});

export const settingsApi = {
  storage: () => api.get("/settings", { answer: storageSettingsSchema }),
  watermark: () => api.get("/users/me/watermark", { answer: watermarkSettingsSchema }),
  saveWatermark: (values: WatermarkUpdateRequest) =>
    api.patch("/users/me/watermark", values, { answer: watermarkSettingsSchema }),
  uploadWatermarkImage: (file: Blob) => watermarkImage.upload(file),
  removeWatermarkImage: () => watermarkImage.remove(),
};
