// Records of the back-end service that the session, the shell or more than one feature
// read; a record that only one feature reads lives in that feature's types.ts. Each record
// is the output of the schema its answers are read through. Keys are the service's JSON
// keys; fields the interface never reads are left out (and dropped from the answer).
import { z } from "zod";
import { count, id, listOrEmpty, textOrEmpty } from "./answerShapes";

export type Role = "admin" | "superuser" | "customer" | (string & {});

/** The body of a refused call: read leniently by `errorText` and the message rule, never refused itself. */
export interface ApiErrorBody {
  error?: string;
  message?: string;
  code?: string;
}

/** The account record; the interface uses `role` and `email`, and keeps whatever else it holds. */
export const sessionUserSchema = z.looseObject({ role: z.string(), email: z.string() });
export type SessionUser = z.output<typeof sessionUserSchema>;

export const loginResponseSchema = z.object({
  accessToken: z.string(),
  refreshToken: z.string().optional(),
  user: sessionUserSchema,
});
export type LoginResponse = z.output<typeof loginResponseSchema>;

/** The renewal succeeded when `accessToken` is present. */
export const refreshResponseSchema = z.object({
  accessToken: z.string().optional(),
  refreshToken: z.string().optional(),
});
export type RefreshResponse = z.output<typeof refreshResponseSchema>;

export const meResponseSchema = z.object({ user: sessionUserSchema });
export type MeResponse = z.output<typeof meResponseSchema>;

/** What the shell's quota badge shows. `remaining` absent counts as 0. */
export const ownQuotaSchema = z.object({
  bypassed: z.boolean(),
  plan: z.object({ name: z.string() }).nullable(),
  remaining: z.number().int().catch(0),
  current: count,
  planMax: count,
  overageBlocks: count,
  overageMonthlyCostCents: count,
});
export type OwnQuota = z.output<typeof ownQuotaSchema>;

/** The event page lists albums and hands each to the upload wizard and the photo viewer. */
export const albumSchema = z.object({
  id,
  /** May be blank; a missing title is the blank one. */
  title: textOrEmpty,
  folder: z.string(),
  /** Absent counts as 0. */
  photoCount: z.number().int().catch(0),
});
export type Album = z.output<typeof albumSchema>;

const grey = z.number().int().min(0).max(255);

/** A digit cell: 32 rows of grey levels 0 to 255, all rows as long as the cell is wide. */
export const digitCellSchema = z.array(z.array(grey));
export type DigitCell = z.output<typeof digitCellSchema>;

export const plateBoxSchema = z.object({ x: z.number(), y: z.number(), w: z.number(), h: z.number() });
export type PlateBox = z.output<typeof plateBoxSchema>;

export const dorsalReferenceSchema = z.object({ filename: z.string(), numero: z.string(), box: plateBoxSchema });
export type DorsalReference = z.output<typeof dorsalReferenceSchema>;

const DIGITS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"] as const;

/**
 * An event's bib configuration: the upload wizard writes it, the event page's bib card reads it. A bib length that is
 * absent is 3; absent templates or references are none.
 */
export const dorsalConfigSchema = z.object({
  expected_digits: z.number().int().catch(3),
  plantillas: z.preprocess(
    (value) => (typeof value === "object" && value !== null && !Array.isArray(value) ? value : {}),
    z.partialRecord(z.enum(DIGITS), z.array(digitCellSchema)),
  ),
  referencias: listOrEmpty(dorsalReferenceSchema),
});
export type DorsalConfig = z.output<typeof dorsalConfigSchema>;

/** `config` null: the event has no bib configuration yet. */
export const dorsalConfigResponseSchema = z.object({ config: dorsalConfigSchema.nullable() });
export type DorsalConfigResponse = z.output<typeof dorsalConfigResponseSchema>;

/**
 * Read by uploads and rotations (the zone) and by the settings page (`whatsappNumber`). An empty zone or password
 * means the settings are missing; an empty endpoint means the storage service's own; the number may be empty.
 */
export const storageSettingsSchema = z.object({
  bunnyStorageZone: textOrEmpty,
  bunnyStoragePassword: textOrEmpty,
  bunnyStorageEndpoint: textOrEmpty,
  whatsappNumber: textOrEmpty,
});
export type StorageSettings = z.output<typeof storageSettingsSchema>;
