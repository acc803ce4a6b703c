import { Router } from "../http/router.ts";
import type { UserRecord } from "../domain/records.ts";
import type { Services } from "../services.ts";
import { albumRoutes } from "./albums.ts";
import { authRoutes } from "./auth.ts";
import { eventRoutes } from "./events.ts";
import { mediaRoutes } from "./media.ts";
import { orderRoutes } from "./orders.ts";
import { photoRoutes } from "./photos.ts";
import { planRoutes } from "./plans.ts";
import { pricingRoutes } from "./pricing.ts";
import { recognitionRoutes } from "./recognition.ts";
import { retentionRoutes } from "./retention.ts";
import { settingsRoutes } from "./settings.ts";
import { userRoutes } from "./users.ts";

/** The REST service under /api, plus the addresses of uploaded images. */
export function buildRouter(): Router<Services, UserRecord> {
  return new Router<Services, UserRecord>().add(
    ...authRoutes,
    ...planRoutes,
    ...eventRoutes,
    ...recognitionRoutes,
    ...retentionRoutes,
    ...pricingRoutes,
    ...albumRoutes,
    ...photoRoutes,
    ...settingsRoutes,
    ...userRoutes,
    ...orderRoutes,
    ...mediaRoutes,
  );
}
