import type { IncomingMessage } from "node:http";
import { boundaryOf, parseMultipart, type FormPart } from "./multipart.ts";
import { ApiFailure } from "./reply.ts";

/** Large enough for a bib configuration full of digit cells and for an image upload. */
export const MAX_BODY_BYTES = 25 * 1024 * 1024;

export type RequestBody =
  | { kind: "none" }
  | { kind: "json"; value: unknown }
  | { kind: "multipart"; parts: FormPart[] }
  | { kind: "raw"; contentType: string; bytes: Buffer };

/** Reads the whole body; past the limit the rest is drained and the request refused with 413. */
export function readBytes(req: IncomingMessage): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    let tooLarge = false;
    req.on("data", (chunk: Buffer) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) tooLarge = true;
      else chunks.push(chunk);
    });
    req.on("end", () => {
      if (tooLarge) reject(new ApiFailure(413, "PAYLOAD_TOO_LARGE", "La petición es demasiado grande"));
      else resolve(Buffer.concat(chunks));
    });
    req.on("error", reject);
  });
}

/** An empty body is no body whatever its content type (the refresh call sends JSON's type without a body). */
export function decodeBody(bytes: Buffer, contentType: string | undefined): RequestBody {
  if (bytes.length === 0) return { kind: "none" };
  const type = (contentType ?? "").toLowerCase();
  if (type.startsWith("application/json")) {
    try {
      return { kind: "json", value: JSON.parse(bytes.toString("utf8")) as unknown };
    } catch {
      throw new ApiFailure(400, "INVALID_JSON", "El cuerpo de la petición no es JSON válido");
    }
  }
  if (type.startsWith("multipart/form-data")) {
    const boundary = boundaryOf(contentType ?? "");
    const parts = boundary ? parseMultipart(bytes, boundary) : null;
    if (!parts) throw new ApiFailure(400, "INVALID_MULTIPART", "El formulario enviado no es válido");
    return { kind: "multipart", parts };
  }
  return { kind: "raw", contentType: contentType ?? "", bytes };
}
