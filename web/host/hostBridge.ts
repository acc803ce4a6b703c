// The page's side of the host's command bridge: one POST per call to the ipc scheme.

export type HostArgs = Record<string, unknown>;

function decodeText(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return text;
  }
}

/**
 * Calls a host command. Resolves with its JSON answer, or an ArrayBuffer for raw bytes.
 * Rejects with the host's rejection value itself (a text), never wrapped in an Error,
 * because pages put it inside their own sentences.
 */
export async function callHost<T = unknown>(name: string, args?: HostArgs): Promise<T> {
  const response = await fetch(`ipc://localhost/${encodeURIComponent(name)}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(args ?? {}),
  });
  const contentType = (response.headers.get("Content-Type") ?? "").toLowerCase();
  if (response.status === 200) {
    if (contentType.startsWith("application/octet-stream")) return (await response.arrayBuffer()) as T;
    return (await response.json()) as T;
  }
  const text = await response.text();
  if (response.status === 400 || text.length > 0) throw decodeText(text);
  throw `Host bridge answered status ${response.status}`;
}

/** Address under which the web view shows a local file (slashes encoded too). */
export function localFileUrl(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}
