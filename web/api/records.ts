// Records of the back-end service that the session, the shell or more than one feature
// read; a record that only one feature reads lives in that feature's types.ts. Keys are
// the service's JSON keys; fields the interface never reads are left out.

export type Role = "admin" | "superuser" | "customer" | (string & {});

export interface ApiErrorBody {
  error?: string;
  message?: string;
  code?: string;
}

export interface SessionUser {
  role: Role;
  email: string;
  [key: string]: unknown;
}

export interface LoginResponse {
  accessToken: string;
  refreshToken?: string;
  user: SessionUser;
}

export interface RefreshResponse {
  accessToken?: string;
  refreshToken?: string;
}

export interface MeResponse {
  user?: SessionUser;
}

/** What the shell's quota badge shows. */
export interface OwnQuota {
  bypassed?: boolean;
  plan?: { name: string } | null;
  remaining?: number;
  current?: number;
  planMax?: number;
  overageBlocks?: number;
  overageMonthlyCostCents?: number;
}

/** The event page lists albums and hands each to the upload wizard and the photo viewer. */
export interface Album {
  id: string;
  title: string;
  folder: string;
  photoCount?: number;
}

/** A digit cell: 32 rows of grey levels 0 to 255, all rows as long as the cell is wide. */
export type DigitCell = number[][];

export interface PlateBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface DorsalReference {
  filename: string;
  numero: string;
  box: PlateBox;
}

/** An event's bib configuration: the upload wizard writes it, the event page's bib card reads it. */
export interface DorsalConfig {
  expected_digits?: number;
  plantillas: Partial<Record<"0" | "1" | "2" | "3" | "4" | "5" | "6" | "7" | "8" | "9", DigitCell[]>>;
  referencias: DorsalReference[];
}

export interface DorsalConfigResponse {
  config: DorsalConfig | null;
}

/** Read by uploads and rotations (the zone) and by the settings page (`whatsappNumber`). */
export interface StorageSettings {
  bunnyStorageZone: string;
  bunnyStoragePassword: string;
  bunnyStorageEndpoint: string;
  whatsappNumber: string;
}
