// The two watermark-image calls go straight to the service rather than through the API client: a multipart upload
// and a removal that are never renewed or sent again, and carry no cookies. Like every call they have a time limit,
// the upload the long one, and a refusal fails them as any back-end call fails, with its status and body.
import type { z } from "zod";
import { ApiClientError, exchangeWithin, readAnswer, TIME_LIMITS, type AnswerSchema, type TimeLimit } from "../../api";

export interface WatermarkImageCallOptions<S extends AnswerSchema> {
  baseUrl: string;
  /** The access token to send, read at the time of each call; none sends no "Authorization". */
  token: () => string | null | undefined;
  /** The schema a successful answer is read through; without one it is handed on unread. */
  answer?: S;
  /** Milliseconds a call may take, by kind; tests shorten them. */
  timeLimits?: Partial<Record<TimeLimit, number>>;
}

function refusalText(body: unknown, status: number): string {
  const error = typeof body === "object" && body !== null ? (body as { error?: unknown }).error : undefined;
  return typeof error === "string" && error !== "" ? error : `Error ${status}`;
}

function jsonOrNone(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    // A body that is not JSON counts as none.
    return null;
  }
}

export function createWatermarkImageCalls<S extends AnswerSchema = z.ZodUnknown>(
  options: WatermarkImageCallOptions<S>,
) {
  const limits = { ...TIME_LIMITS, ...options.timeLimits };

  async function send(method: "POST" | "DELETE", limit: TimeLimit, body?: FormData): Promise<z.output<S>> {
    const token = options.token();
    const response = await exchangeWithin(
      `${options.baseUrl}/users/me/watermark-image`,
      { method, headers: token ? { Authorization: `Bearer ${token}` } : {}, body, credentials: "omit" },
      limits[limit],
    );
    const answer = jsonOrNone(response.text);
    if (!response.ok) {
      const body = answer ?? (response.text === "" ? undefined : response.text);
      throw new ApiClientError(refusalText(answer, response.status), response.status, body);
    }
    if (!options.answer) return answer as z.output<S>;
    return readAnswer(options.answer, answer, `${method} /users/me/watermark-image`, response.status);
  }

  return {
    upload(file: Blob): Promise<z.output<S>> {
      const form = new FormData();
      form.append("file", file);
      return send("POST", "long", form);
    },
    remove(): Promise<z.output<S>> {
      return send("DELETE", "standard");
    },
  };
}
