import { anything, bool, int, isoText, listOf, nullable, num, obj, oneOf, optional, str, url } from "./shape.ts";

export { int, nullable, obj, str, url };

/** The answer records as the interface reads them, written down independently of the fake's own views. */
export const EVENT_STATUS = oneOf("processing", "ready", "published", "archived");

export const sessionUser = obj({ role: str, email: str });
export const loginResponse = obj({ accessToken: str, refreshToken: optional(str), user: sessionUser });
export const refreshResponse = obj({ accessToken: optional(str), refreshToken: optional(str) });

export const ownQuota = obj({
  bypassed: bool,
  plan: nullable(obj({ name: str })),
  remaining: optional(int),
  current: int,
  planMax: int,
  overageBlocks: int,
  overageMonthlyCostCents: int,
});
export const plan = obj({ code: str, name: str, maxPhotos: int });
export const subscriptionPlan = obj({
  code: str,
  name: str,
  maxPhotos: int,
  overageBlockSize: int,
  overagePriceCents: int,
});

// An event's detail is its list row and more.
const eventRowFields = {
  id: str,
  title: str,
  location: str,
  dateStart: isoText,
  dateEnd: isoText,
  photoCount: optional(int),
  status: EVENT_STATUS,
};
export const eventListItem = obj(eventRowFields);
export const eventDetail = obj({
  ...eventRowFields,
  priceMode: optional(oneOf("public", "on_request")),
  coverUrl: nullable(url),
  bunnyFolder: str,
});

const cell = listOf(listOf(int, 6), 32);
export const dorsalConfig = obj({
  expected_digits: int,
  plantillas: (value, at, problems) => {
    if (typeof value !== "object" || value === null) {
      problems.push(`${at}: expected an object`);
      return;
    }
    for (const [key, cells] of Object.entries(value)) {
      if (!/^[0-9]$/.test(key)) problems.push(`${at}.${key}: not a digit key`);
      listOf(cell)(cells, `${at}.${key}`, problems);
    }
  },
  referencias: listOf(obj({ filename: str, numero: str, box: obj({ x: int, y: int, w: int, h: int }) })),
});

export const ocrStatus = obj({
  complete: bool,
  total: int,
  done: int,
  failed: int,
  processing: int,
  pending: int,
  photos: optional(listOf(obj({ dorsalNumbers: listOf(str), ocrStatus: str }))),
});

const tier = obj({ minQty: int, discountPct: int });
export const effectivePrice = obj({ basePrice: num, tiers: listOf(tier) });
export const pricingRule = obj({
  id: str,
  eventId: nullable(str),
  basePrice: num,
  tiers: listOf(tier),
  isActive: bool,
});

export const album = obj({ id: str, title: str, folder: str, photoCount: optional(int) });
export const albumPhoto = obj({
  id: str,
  filename: str,
  originalFilename: nullable(str),
  thumbUrl: url,
  dorsalNumbers: listOf(str),
});
export const albumPhotoPage = obj({
  data: listOf(albumPhoto, 1),
  meta: obj({ total: int, page: int, totalPages: int }),
});

export const storageSettings = obj({
  bunnyStorageZone: str,
  bunnyStoragePassword: str,
  bunnyStorageEndpoint: str,
  whatsappNumber: str,
});
export const watermarkFields = {
  watermarkImageUrl: nullable(url),
  watermarkOpacity: int,
  watermarkSize: num,
  watermarkGap: num,
  watermarkPosition: oneOf("top-left", "top-right", "center", "bottom-left", "bottom-right", "tile"),
  watermarkRepetition: oneOf("single", "tiled"),
};
export const watermarkSettings = obj(watermarkFields);

export const userAccount = obj({
  id: str,
  firstName: str,
  lastName: str,
  email: str,
  isActive: bool,
  whatsappNumber: str,
  createdAt: isoText,
  subscription: nullable(obj({ planCode: str, planName: str, expiresAt: isoText })),
});
export const subscription = obj({ plan: subscriptionPlan, startedAt: isoText, expiresAt: isoText });
export const userQuota = obj({
  current: int,
  planMax: nullable(int),
  exceededBy: int,
  overageBlocks: int,
  overageMonthlyCostCents: int,
  monthlyCurrent: int,
  monthlyLimit: nullable(int),
});
export const overageBlock = obj({
  id: str,
  blockIndex: int,
  blockSize: int,
  priceCentsPerMonth: int,
  status: str,
  createdAt: isoText,
});

export const retentionPreview = obj({
  events: listOf(obj({ id: str, title: str, bunnyFolder: str, lastActivity: isoText, photos: int }), 1),
});
export const retentionResult = obj({ purged: int, photosDeleted: int, skipped: optional(listOf(anything)) });

export const order = obj({
  id: str,
  user: obj({ firstName: str, lastName: str, email: str }),
  whatsappNumber: str,
  event: obj({ title: str }),
  items: listOf(obj({ id: str, filename: str, unitPrice: num })),
  totalAmount: num,
  createdAt: isoText,
  status: str,
});
