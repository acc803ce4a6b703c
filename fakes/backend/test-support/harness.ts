import { startBackend, type RunningBackend } from "../app.ts";
import { SEED_ACCOUNTS } from "../seed.ts";

export type AccountKey = keyof typeof SEED_ACCOUNTS;
export const APP_ORIGIN = "app://localhost";

export interface Answer {
  status: number;
  headers: Headers;
  /** The parsed JSON body, the text when it is not JSON, or null for an empty body. */
  body: unknown;
}

export interface CallOptions {
  token?: string | null;
  json?: unknown;
  form?: FormData;
  headers?: Record<string, string>;
  origin?: string | null;
}

/** The fake started in-process on a free port, with recognition stepped by hand. */
export class Harness {
  private constructor(readonly backend: RunningBackend) {}

  static async start(): Promise<Harness> {
    return new Harness(await startBackend({ port: 0, ocrTickMs: 0 }));
  }

  get base(): string {
    return this.backend.url;
  }

  reset(): void {
    this.backend.services.reset();
  }

  async call(method: string, path: string, options: CallOptions = {}): Promise<Answer> {
    const headers: Record<string, string> = { ...options.headers };
    if (options.origin !== null) headers.Origin = options.origin ?? APP_ORIGIN;
    if (options.token) headers.Authorization = `Bearer ${options.token}`;
    let body: string | FormData | undefined;
    if (options.form) body = options.form;
    else if (options.json !== undefined) {
      headers["Content-Type"] = "application/json";
      body = JSON.stringify(options.json);
    }
    const res = await fetch(`${this.base}${path}`, { method, headers, body });
    const text = await res.text();
    let parsed: unknown = text === "" ? null : text;
    if (text !== "" && (res.headers.get("content-type") ?? "").includes("application/json"))
      parsed = JSON.parse(text) as unknown;
    return { status: res.status, headers: res.headers, body: parsed };
  }

  async login(account: AccountKey): Promise<{ accessToken: string; refreshToken: string; cookie: string }> {
    const { email, password } = SEED_ACCOUNTS[account];
    const res = await fetch(`${this.base}/api/auth/login`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ email, password }),
    });
    if (res.status !== 200) throw new Error(`sign-in of ${account} answered ${res.status}`);
    const body = (await res.json()) as { accessToken: string; refreshToken: string };
    const cookie = (res.headers.get("set-cookie") ?? "").split(";")[0] ?? "";
    return { accessToken: body.accessToken, refreshToken: body.refreshToken, cookie };
  }

  async control(method: string, path: string, json?: unknown): Promise<Answer> {
    return this.call(method, `/__control${path}`, { json, origin: null });
  }

  close(): Promise<void> {
    return this.backend.close();
  }
}

/** A small valid PNG (1 x 1, opaque red). */
export const TINY_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==",
  "base64",
);

export function imageForm(bytes: Buffer = TINY_PNG, name = "marca.png", type = "image/png"): FormData {
  const form = new FormData();
  form.append("file", new Blob([bytes], { type }), name);
  return form;
}
