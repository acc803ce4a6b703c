// The two watermark-image calls go straight to the service rather than through the API client: a multipart upload
// and a removal that are never renewed or sent again, and carry no cookies.

export interface WatermarkImageCallOptions {
  baseUrl: string;
  /** The access token to send, read at the time of each call; none sends no "Authorization". */
  token: () => string | null | undefined;
}

function refusalText(body: unknown, status: number): string {
  const error = typeof body === "object" && body !== null ? (body as { error?: unknown }).error : undefined;
  return typeof error === "string" && error !== "" ? error : `Error ${status}`;
}

async function send(options: WatermarkImageCallOptions, method: "POST" | "DELETE", body?: FormData): Promise<unknown> {
  const token = options.token();
  const response = await fetch(`${options.baseUrl}/users/me/watermark-image`, {
    method,
    headers: token ? { Authorization: `Bearer ${token}` } : {},
    body,
    credentials: "omit",
  });
  let answer: unknown = null;
  try {
    answer = await response.json();
  } catch {
    // A body that is not JSON counts as none.
  }
  if (!response.ok) throw new Error(refusalText(answer, response.status));
  return answer;
}

export function createWatermarkImageCalls(options: WatermarkImageCallOptions) {
  return {
    upload(file: Blob): Promise<unknown> {
      const form = new FormData();
      form.append("file", file);
      return send(options, "POST", form);
    },
    remove(): Promise<unknown> {
      return send(options, "DELETE");
    },
  };
}
