import { drawPng } from "./domain/images.ts";
import type {
  AlbumRecord,
  EventRecord,
  OrderRecord,
  PhotoRecord,
  PlanRecord,
  PricingRuleRecord,
  SubscriptionRecord,
  UserRecord,
  WatermarkRecord,
} from "./domain/records.ts";
import type { Store } from "./domain/store.ts";
import { syncOverage } from "./domain/quota.ts";

/** The demo accounts that can sign in; README.md lists the same. */
export const SEED_ACCOUNTS = {
  photographer: {
    id: "usr-fotografo",
    email: "fotografo@brisalen.test",
    password: "Fotografo-Demo-2025",
    role: "admin",
  },
  operator: { id: "usr-operador", email: "operador@brisalen.test", password: "Operador-Demo-2025", role: "superuser" },
  customer: {
    id: "usr-comprador",
    email: "comprador@brisalen.test",
    password: "Comprador-Demo-2025",
    role: "customer",
  },
  overQuota: { id: "usr-lucia", email: "lucia@brisalen.test", password: "Lucia-Demo-2025", role: "admin" },
  noPlan: { id: "usr-sinplan", email: "sinplan@brisalen.test", password: "Sinplan-Demo-2025", role: "admin" },
  exempt: { id: "usr-invitado", email: "invitado@brisalen.test", password: "Invitado-Demo-2025", role: "admin" },
} as const;

/** Fixed identifiers of seeded records, for tests and for reading the demo. */
export const SEED_IDS = {
  events: {
    marathon: "evt-maraton-caracas-2025",
    trail: "evt-trail-avila-10k",
    cycling: "evt-vuelta-ciclista-junior",
    archivedOld: "evt-media-maraton-2023",
    storageLocked: "evt-carrera-nocturna-2024",
    triathlon: "evt-triatlon-margarita",
  },
  albums: {
    start: "alb-maraton-salida",
    finish: "alb-maraton-meta",
    trail: "alb-trail-general",
    cycling: "alb-ciclismo-general",
  },
  rules: { photographerDefault: "prc-fotografo-defecto", marathon: "prc-maraton", trail: "prc-trail" },
  orders: {
    pending: "ord-1001",
    completed: "ord-1002",
    cancelled: "ord-1003",
    otherPhotographer: "ord-1004",
    empty: "ord-1005",
    longName: "ord-1006",
  },
  customers: { carlos: "usr-carlos", maria: "usr-maria", nameless: "usr-sin-nombre", longName: "usr-maria-angeles" },
} as const;

const DAY_MS = 24 * 60 * 60 * 1000;

const DEFAULT_WATERMARK: WatermarkRecord = {
  imageId: null,
  opacity: 50,
  size: 22,
  gap: 0,
  position: "bottom-right",
  repetition: "single",
};

const PLANS: PlanRecord[] = [
  {
    code: "starter",
    name: "Inicial",
    maxPhotos: 5000,
    overageBlockSize: 1000,
    overagePriceCents: 500,
    priceCentsPerMonth: 1900,
    monthlyLimit: 3000,
    periodDays: 30,
  },
  {
    code: "pro",
    name: "Profesional",
    maxPhotos: 20000,
    overageBlockSize: 2500,
    overagePriceCents: 1500,
    priceCentsPerMonth: 4900,
    monthlyLimit: null,
    periodDays: 30,
  },
  {
    code: "studio",
    name: "Estudio",
    maxPhotos: 100000,
    overageBlockSize: 10000,
    overagePriceCents: 4000,
    priceCentsPerMonth: 14900,
    monthlyLimit: null,
    periodDays: 30,
  },
];

/** A digit cell of 32 rows: a dark vertical stroke whose place depends on the digit. */
function digitCell(digit: number, width = 10): number[][] {
  return Array.from({ length: 32 }, (_, y) =>
    Array.from({ length: width }, (_, x) => {
      const stroke = Math.abs(x - 2 - (digit % 6)) <= 1 || (digit !== 1 && (y === 3 || y === 28));
      return stroke ? 30 : 235;
    }),
  );
}

let images: { watermark: Buffer; cover: Buffer } | null = null;

/** Drawn once per process: a reset should not pay for them again. */
function seedImages(): { watermark: Buffer; cover: Buffer } {
  images ??= {
    watermark: drawPng(240, 80, (x, y) => {
      const band = y > 20 && y < 60 && x > 16 && x < 224;
      const stripe = (x + y) % 24 < 12;
      return band ? [255, 255, 255, stripe ? 220 : 160] : [0, 0, 0, 0];
    }),
    cover: drawPng(640, 360, (x, y) => [
      22 + Math.floor(x / 8),
      22 + Math.floor(y / 6),
      29 + Math.floor((x + y) / 12),
      255,
    ]),
  };
  return images;
}

export function seedStore(store: Store, now: Date): void {
  store.clear();
  const at = (days: number) => new Date(now.getTime() - days * DAY_MS).toISOString();

  store.media.set("med-watermark-fotografo", {
    id: "med-watermark-fotografo",
    filename: "marca-diego.png",
    contentType: "image/png",
    bytes: seedImages().watermark,
  });
  store.media.set("med-cover-maraton", {
    id: "med-cover-maraton",
    filename: "portada-maraton.png",
    contentType: "image/png",
    bytes: seedImages().cover,
  });

  const user = (
    u: Omit<UserRecord, "watermark" | "quotaBypassed"> & Partial<Pick<UserRecord, "watermark" | "quotaBypassed">>,
  ) => {
    store.users.set(u.id, { quotaBypassed: false, ...u, watermark: { ...DEFAULT_WATERMARK, ...u.watermark } });
  };
  const a = SEED_ACCOUNTS;
  user({
    id: a.operator.id,
    email: a.operator.email,
    password: a.operator.password,
    role: "superuser",
    firstName: "Olga",
    lastName: "Operadora",
    isActive: true,
    whatsappNumber: "+584141110000",
    createdAt: at(700),
  });
  user({
    id: a.photographer.id,
    email: a.photographer.email,
    password: a.photographer.password,
    role: "admin",
    firstName: "Diego",
    lastName: "Rivas",
    isActive: true,
    whatsappNumber: "+584141234567",
    createdAt: at(500),
    watermark: {
      imageId: "med-watermark-fotografo",
      opacity: 60,
      size: 22,
      gap: 0,
      position: "bottom-right",
      repetition: "single",
    },
  });
  user({
    id: a.customer.id,
    email: a.customer.email,
    password: a.customer.password,
    role: "customer",
    firstName: "Ana",
    lastName: "Pérez",
    isActive: true,
    whatsappNumber: "+584142223344",
    createdAt: at(120),
  });
  user({
    id: a.overQuota.id,
    email: a.overQuota.email,
    password: a.overQuota.password,
    role: "admin",
    firstName: "Lucía",
    lastName: "Márquez",
    isActive: true,
    whatsappNumber: "",
    createdAt: at(400),
  });
  user({
    id: a.noPlan.id,
    email: a.noPlan.email,
    password: a.noPlan.password,
    role: "admin",
    firstName: "Pedro",
    lastName: "Gómez",
    isActive: true,
    whatsappNumber: "+584145556677",
    createdAt: at(420),
  });
  user({
    id: a.exempt.id,
    email: a.exempt.email,
    password: a.exempt.password,
    role: "admin",
    firstName: "Invitado",
    lastName: "Especial",
    isActive: true,
    whatsappNumber: "",
    createdAt: at(30),
    quotaBypassed: true,
  });
  const c = SEED_IDS.customers;
  user({
    id: c.carlos,
    email: "carlos.mendez@example.com",
    password: null,
    role: "customer",
    firstName: "Carlos",
    lastName: "Méndez",
    isActive: true,
    whatsappNumber: "+584149998877",
    createdAt: at(90),
  });
  user({
    id: c.maria,
    email: "maria.gil@example.com",
    password: null,
    role: "customer",
    firstName: "María",
    lastName: "Gil",
    isActive: false,
    whatsappNumber: "",
    createdAt: at(60),
  });
  user({
    id: c.nameless,
    email: "sin.nombre@example.com",
    password: null,
    role: "customer",
    firstName: "",
    lastName: "",
    isActive: true,
    whatsappNumber: "",
    createdAt: at(10),
  });
  // Long enough to show how the tables and drawers wrap a name and an e-mail.
  user({
    id: c.longName,
    email: "maria.de.los.angeles.fernandez-villanueva@correo-de-una-empresa-muy-larga.example.com",
    password: null,
    role: "customer",
    firstName: "María de los Ángeles",
    lastName: "Fernández-Villanueva de la Santísima Trinidad",
    isActive: true,
    whatsappNumber: "+584241234567",
    createdAt: at(20),
  });

  for (const plan of PLANS) store.plans.set(plan.code, { ...plan });
  const sub = (s: SubscriptionRecord) => store.subscriptions.set(s.id, s);
  sub({
    id: "sub-fotografo",
    userId: a.photographer.id,
    planCode: "pro",
    startedAt: at(165),
    expiresAt: at(-200),
    status: "active",
  });
  sub({
    id: "sub-lucia",
    userId: a.overQuota.id,
    planCode: "starter",
    startedAt: at(60),
    expiresAt: at(-305),
    status: "active",
  });
  sub({
    id: "sub-sinplan",
    userId: a.noPlan.id,
    planCode: "starter",
    startedAt: at(400),
    expiresAt: at(35),
    status: "active",
  });
  sub({
    id: "sub-invitado",
    userId: a.exempt.id,
    planCode: "studio",
    startedAt: at(30),
    expiresAt: at(-335),
    status: "active",
  });

  const E = SEED_IDS.events;
  const event = (
    e: Partial<EventRecord> &
      Pick<EventRecord, "id" | "ownerId" | "title" | "location" | "dateStart" | "dateEnd" | "status" | "bunnyFolder">,
  ) => {
    store.events.set(e.id, {
      priceMode: "public",
      coverImageId: null,
      createdAt: at(200),
      updatedAt: at(100),
      archivedAt: null,
      purgedAt: null,
      storageDeleteFails: false,
      dorsalConfig: null,
      ...e,
    });
  };
  event({
    id: E.marathon,
    ownerId: a.photographer.id,
    title: "Maratón de Caracas 2025",
    location: "Caracas",
    dateStart: "2025-03-16",
    dateEnd: "2025-03-16",
    status: "published",
    bunnyFolder: "MARATON-DE-CARACAS-2025",
    coverImageId: "med-cover-maraton",
    dorsalConfig: {
      expected_digits: 3,
      plantillas: { 0: [digitCell(0)], 1: [digitCell(1), digitCell(1)] },
      referencias: [{ filename: "SALIDA_0101.JPG", numero: "101", box: { x: 120, y: 340, w: 180, h: 90 } }],
    },
  });
  event({
    id: E.trail,
    ownerId: a.photographer.id,
    title: "Trail Ávila 10K",
    location: "El Ávila, Caracas",
    dateStart: "2025-06-08",
    dateEnd: "2025-06-08",
    status: "processing",
    bunnyFolder: "TRAIL-AVILA-10K",
    createdAt: at(5),
    updatedAt: at(1),
  });
  event({
    id: E.cycling,
    ownerId: a.photographer.id,
    title: "Vuelta Ciclista Junior",
    location: "Valencia",
    dateStart: "2025-09-20",
    dateEnd: "2025-09-21",
    status: "ready",
    priceMode: "on_request",
    bunnyFolder: "VUELTA-CICLISTA-JUNIOR",
    createdAt: at(3),
    updatedAt: at(3),
  });
  event({
    id: E.archivedOld,
    ownerId: a.photographer.id,
    title: "Media Maratón de Maracaibo 2023",
    location: "Maracaibo",
    dateStart: "2023-10-01",
    dateEnd: "2023-10-01",
    status: "archived",
    bunnyFolder: "MEDIA-MARATON-DE-MARACAIBO-2023",
    createdAt: at(450),
    updatedAt: at(400),
    archivedAt: at(400),
  });
  event({
    id: E.storageLocked,
    ownerId: a.photographer.id,
    title: "Carrera Nocturna 2024",
    location: "Caracas",
    dateStart: "2024-11-30",
    dateEnd: "2024-11-30",
    status: "archived",
    bunnyFolder: "CARRERA-NOCTURNA-2024",
    createdAt: at(230),
    updatedAt: at(200),
    archivedAt: at(200),
    storageDeleteFails: true,
  });
  event({
    id: E.triathlon,
    ownerId: a.overQuota.id,
    title: "Triatlón de Margarita",
    location: "Isla de Margarita",
    dateStart: "2025-05-04",
    dateEnd: "2025-05-05",
    status: "published",
    bunnyFolder: "TRIATLON-DE-MARGARITA",
    createdAt: at(55),
    updatedAt: at(50),
  });

  const album = (al: AlbumRecord) => store.albums.set(al.id, al);
  const A = SEED_IDS.albums;
  album({ id: A.start, eventId: E.marathon, title: "Salida", folder: "SALIDA", createdAt: at(95) });
  album({ id: A.finish, eventId: E.marathon, title: "Meta", folder: "META", createdAt: at(94) });
  album({ id: A.trail, eventId: E.trail, title: "", folder: "GENERAL", createdAt: at(5) });
  album({ id: A.cycling, eventId: E.cycling, title: "", folder: "GENERAL", createdAt: at(3) });
  album({ id: "alb-media-2023", eventId: E.archivedOld, title: "", folder: "GENERAL", createdAt: at(450) });
  album({ id: "alb-nocturna", eventId: E.storageLocked, title: "", folder: "GENERAL", createdAt: at(230) });
  album({
    id: "alb-triatlon-natacion",
    eventId: E.triathlon,
    title: "Natación",
    folder: "NATACION",
    createdAt: at(55),
  });
  album({
    id: "alb-triatlon-ciclismo",
    eventId: E.triathlon,
    title: "Ciclismo",
    folder: "CICLISMO",
    createdAt: at(55),
  });

  const photos = (
    albumId: string,
    eventId: string,
    prefix: string,
    count: number,
    createdAt: string,
    ocr: (i: number) => Pick<PhotoRecord, "dorsalNumbers" | "ocrStatus">,
  ) => {
    for (let i = 1; i <= count; i++) {
      const stem = `${prefix}_${String(i).padStart(4, "0")}`;
      const id = `pho-${prefix.toLowerCase()}-${String(i).padStart(4, "0")}`;
      store.photos.set(id, {
        id,
        eventId,
        albumId,
        filename: `${stem}.webp`,
        originalFilename: `${stem}.JPG`,
        createdAt,
        ...ocr(i),
      });
    }
  };
  const noOcr = () => ({ dorsalNumbers: [], ocrStatus: null });
  photos(A.start, E.marathon, "SALIDA", 250, at(90), (i) => ({
    dorsalNumbers: i % 3 === 0 ? [String(100 + i)] : [],
    ocrStatus: i % 50 === 7 ? "failed" : "done",
  }));
  photos(A.finish, E.marathon, "META", 12, at(90), (i) => ({
    dorsalNumbers: i % 4 === 1 ? ["101", "245"] : [String(300 + i)],
    ocrStatus: "done",
  }));
  const trailStates: PhotoRecord["ocrStatus"][] = [
    "done",
    "done",
    "done",
    "done",
    "processing",
    "pending",
    "pending",
    "pending",
  ];
  photos(A.trail, E.trail, "TRAIL", 8, at(1), (i) => ({
    dorsalNumbers: i <= 3 ? [String(500 + i)] : [],
    ocrStatus: trailStates[i - 1] ?? "pending",
  }));
  photos("alb-media-2023", E.archivedOld, "MEDIA2023", 40, at(420), noOcr);
  photos("alb-nocturna", E.storageLocked, "NOCTURNA", 15, at(210), noOcr);
  photos("alb-triatlon-natacion", E.triathlon, "NATACION", 320, at(50), noOcr);
  photos("alb-triatlon-ciclismo", E.triathlon, "CICLISMO", 5000, at(50), noOcr);

  const R = SEED_IDS.rules;
  const rule = (r: PricingRuleRecord) => store.pricingRules.set(r.id, r);
  rule({
    id: R.photographerDefault,
    ownerId: a.photographer.id,
    eventId: null,
    basePrice: 9.5,
    tiers: [{ minQty: 10, discountPct: 15 }],
    isActive: true,
    createdAt: at(300),
    updatedAt: at(300),
  });
  rule({
    id: R.marathon,
    ownerId: a.photographer.id,
    eventId: E.marathon,
    basePrice: 12.5,
    tiers: [
      { minQty: 5, discountPct: 10 },
      { minQty: 20, discountPct: 25 },
    ],
    isActive: true,
    createdAt: at(100),
    updatedAt: at(100),
  });
  rule({
    id: R.trail,
    ownerId: a.photographer.id,
    eventId: E.trail,
    basePrice: 8,
    tiers: [],
    isActive: false,
    createdAt: at(4),
    updatedAt: at(4),
  });

  const O = SEED_IDS.orders;
  const order = (o: Omit<OrderRecord, "totalAmount" | "items">, photoIds: string[], unitPrice: number) => {
    const items = photoIds.map((photoId, n) => ({
      id: `${o.id}-item-${n + 1}`,
      photoId,
      filename: store.photos.get(photoId)?.filename ?? photoId,
      unitPrice,
    }));
    store.orders.set(o.id, { ...o, items, totalAmount: items.reduce((sum, i) => sum + i.unitPrice, 0) });
  };
  order(
    {
      id: O.pending,
      customerId: a.customer.id,
      sellerId: a.photographer.id,
      eventId: E.marathon,
      eventTitle: "Maratón de Caracas 2025",
      status: "pending",
      createdAt: "2025-03-18T14:30:00.000Z",
      whatsappNumber: "+584142223344",
    },
    ["pho-salida-0003", "pho-salida-0006", "pho-salida-0009"],
    12.5,
  );
  order(
    {
      id: O.completed,
      customerId: c.carlos,
      sellerId: a.photographer.id,
      eventId: E.marathon,
      eventTitle: "Maratón de Caracas 2025",
      status: "completed",
      createdAt: "2025-03-19T09:05:00.000Z",
      whatsappNumber: "+584149998877",
    },
    ["pho-meta-0002", "pho-meta-0005"],
    12.5,
  );
  order(
    {
      id: O.cancelled,
      customerId: a.customer.id,
      sellerId: a.photographer.id,
      eventId: E.marathon,
      eventTitle: "Maratón de Caracas 2025",
      status: "cancelled",
      createdAt: "2025-03-20T18:45:00.000Z",
      whatsappNumber: "+584142223344",
    },
    ["pho-salida-0012"],
    12.5,
  );
  order(
    {
      id: O.otherPhotographer,
      customerId: c.nameless,
      sellerId: a.overQuota.id,
      eventId: E.triathlon,
      eventTitle: "Triatlón de Margarita",
      status: "completed",
      createdAt: "2025-05-07T11:00:00.000Z",
      whatsappNumber: "",
    },
    ["pho-natacion-0001", "pho-natacion-0002"],
    10,
  );
  order(
    {
      id: O.longName,
      customerId: c.longName,
      sellerId: a.overQuota.id,
      eventId: E.triathlon,
      eventTitle: "Triatlón de Margarita",
      status: "pending",
      createdAt: "2025-05-08T16:20:00.000Z",
      whatsappNumber: "+584241234567",
    },
    ["pho-natacion-0006", "pho-natacion-0007", "pho-natacion-0008"],
    10,
  );
  order(
    {
      id: O.empty,
      customerId: c.maria,
      sellerId: a.photographer.id,
      eventId: E.marathon,
      eventTitle: "Maratón de Caracas 2025",
      status: "pending",
      createdAt: "2025-03-21T08:00:00.000Z",
      whatsappNumber: "",
    },
    [],
    0,
  );

  // One block of Lucía's ledger was released when she freed space; the active one follows from her photos.
  store.overageBlocks.set("ovg-lucia-1", {
    id: "ovg-lucia-1",
    userId: a.overQuota.id,
    blockIndex: 1,
    blockSize: 1000,
    priceCentsPerMonth: 500,
    status: "released",
    createdAt: at(58),
  });
  for (const u of store.users.values()) syncOverage(store, u.id, now);
}
