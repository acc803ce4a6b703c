import { ApiFailure } from "../http/reply.ts";
import type { FormPart } from "../http/multipart.ts";
import { sniffImageType } from "./images.ts";
import type { MediaRecord } from "./records.ts";
import { Store } from "./store.ts";

export const MAX_IMAGE_BYTES = 10 * 1024 * 1024;

/** Keeps an uploaded image, typed by its own bytes rather than by what the client claims. */
export function storeImage(store: Store, file: FormPart): MediaRecord {
  if (file.data.length > MAX_IMAGE_BYTES) {
    throw new ApiFailure(413, "IMAGE_TOO_LARGE", "La imagen supera el tamaño máximo de 10 MB");
  }
  const contentType = sniffImageType(file.data);
  if (!contentType) {
    throw new ApiFailure(400, "INVALID_IMAGE", "El archivo no es una imagen válida (PNG, JPEG, WebP o GIF)");
  }
  const name = (file.filename ?? "imagen").split(/[\\/]/).pop() || "imagen";
  const media: MediaRecord = { id: Store.newId(), filename: name, contentType, bytes: Buffer.from(file.data) };
  store.media.set(media.id, media);
  return media;
}
