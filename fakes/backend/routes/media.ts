import { refusals } from "../http/reply.ts";
import { publicRoute, param, type BackendRoute } from "./define.ts";

/**
 * Uploaded covers and watermark images, readable by plain GET without token or cookies (the settings page
 * measures the watermark from its own origin). The name segment is cosmetic.
 */
export const mediaRoutes: BackendRoute[] = [
  publicRoute("GET", "/media/{id}/{name}", (ctx) => {
    const media = ctx.services.store.media.get(param(ctx, "id"));
    if (!media) throw refusals.notFound("Imagen");
    return {
      status: 200,
      raw: { bytes: media.bytes, contentType: media.contentType },
      headers: { "Cache-Control": "no-cache", "X-Content-Type-Options": "nosniff" },
    };
  }),
];
