// Helpers of the event-workspace suites: sessions, records made straight on the fake back end,
// and a record of the calls the page makes, with their queries and bodies.
import type { Page, Request } from "@playwright/test";
import { accessTokenFor, apiPath, backendUrl, pageTurn, storeSession } from "./fixtures";

export type Account = { email: string; password: string };

/** The smallest PNG: one transparent pixel. */
export const PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==",
  "base64",
);

export async function signedInAs(page: Page, account: Account): Promise<void> {
  await storeSession(page, { auth: await accessTokenFor(account.email, account.password) });
}

/** Calls the fake back end as an account, to set up what a test needs without the page. */
export async function backendAs(account: Account) {
  const token = await accessTokenFor(account.email, account.password);
  return async <T = unknown>(method: string, path: string, body?: unknown): Promise<T> => {
    const response = await fetch(`${backendUrl()}/api${path}`, {
      method,
      headers: {
        Authorization: `Bearer ${token}`,
        ...(body === undefined ? {} : { "Content-Type": "application/json" }),
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`${method} ${path} answered ${response.status}: ${await response.text()}`);
    return (response.status === 204 ? undefined : await response.json()) as T;
  };
}

let made = 0;

/**
 * A fresh event of the account, with a title no other test uses, for tests that change what they open. Its dates
 * are older than every seeded event's, so the seeded ones stay on the list's first page however many tests ran.
 */
export async function freshEvent(account: Account, fields: Record<string, unknown> = {}) {
  const call = await backendAs(account);
  const title = `Prueba ${process.pid}-${Date.now()}-${++made}`;
  const { event } = await call<{ event: { id: string; title: string; bunnyFolder: string } }>("POST", "/events", {
    title,
    location: "Caracas",
    dateStart: "2020-05-01",
    dateEnd: "2020-05-02",
    bunnyFolder: "",
    priceMode: "public",
    ...fields,
  });
  return { ...event, call };
}

export interface SeenCall {
  method: string;
  /** Below the API base, without the query. */
  path: string;
  query: string;
  body: unknown;
  headers: Record<string, string>;
}

/** Every back-end call the page makes from now on (preflights left out). */
export function recordCalls(page: Page): SeenCall[] {
  const seen: SeenCall[] = [];
  page.on("request", (request: Request) => {
    const url = new URL(request.url());
    if (url.origin !== backendUrl() || request.method() === "OPTIONS" || !url.pathname.startsWith("/api/")) return;
    let body: unknown = request.postData();
    try {
      body = request.postDataJSON();
    } catch {
      // multipart or empty: kept as text
    }
    seen.push({
      method: request.method(),
      path: url.pathname.slice(4),
      query: url.search,
      body,
      headers: request.headers(),
    });
  });
  return seen;
}

export const callsOf = (seen: SeenCall[], method: string, path: string | RegExp) =>
  seen.filter((c) => c.method === method && (typeof path === "string" ? c.path === path : path.test(c.path)));

/**
 * Holds the next `method` request to a back-end path until released, then lets it through: an answer that arrives
 * after later ones. `taken` settles once the page has read that answer and run what it queued on it.
 */
export async function holdApi(page: Page, method: string, path: string) {
  let release!: () => void;
  const released = new Promise<void>((resolve) => (release = resolve));
  let arrived!: (request: Request) => void;
  const arrival = new Promise<Request>((resolve) => (arrived = resolve));
  let held = false;
  await page.route(apiPath(path), async (route) => {
    if (route.request().method() !== method || held) return route.fallback();
    held = true;
    arrived(route.request());
    await released;
    await route.fallback();
  });
  const taken = arrival.then(async (request) => {
    await released;
    await (await request.response())?.finished();
    await pageTurn(page);
  });
  // Most cases never wait for it; a page closed meanwhile must not fail them.
  taken.catch(() => undefined);
  return { arrival: arrival.then(() => undefined), release, taken };
}
