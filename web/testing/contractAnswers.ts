// The fake back end's answers to every method-and-path pair whose answer the interface reads, recorded from the fake
// itself, started in-process, for the tests of each feature's edge. Pairs whose answer the interface ignores are
// listed too, so the list can be checked against the fake's whole route table.

/** Which edge reads a pair's answer: the session and the shell (`api`), or a feature; none when it is ignored. */
export type Reader = "api" | "events" | "upload" | "admin";

interface Pair {
  /** As the fake's route table names it: "GET /api/events/admin/{id}". */
  pair: string;
  readBy: Reader[];
  /** The concrete request that gets the recorded answer; none for a pair whose answer is ignored. */
  request?: {
    as: AccountKey | null;
    url?: string;
    json?: unknown;
    form?: boolean;
    /** A second answer of the same pair, told apart by this name ("dry run"). */
    variant?: string;
  };
}

type AccountKey = "photographer" | "operator" | "overQuota";

const E = { marathon: "evt-maraton-caracas-2025", trail: "evt-trail-avila-10k" };
const ALBUM_START = "alb-maraton-salida";
const LUCIA = "usr-lucia";

export const CONTRACT_PAIRS: readonly Pair[] = [
  { pair: "GET /api/auth/me", readBy: ["api"], request: { as: "photographer" } },
  {
    pair: "POST /api/auth/login",
    readBy: ["api"],
    request: { as: null, json: { email: "operador@brisalen.test", password: "Operador-Demo-2025" } },
  },
  { pair: "POST /api/auth/logout", readBy: [] },
  // Read by the renewal, which turns every odd answer into a failed renewal (backendClient.test.ts).
  { pair: "POST /api/auth/refresh", readBy: [] },
  { pair: "GET /api/plans/quota/me", readBy: ["api"], request: { as: "photographer" } },
  { pair: "GET /api/plans", readBy: ["admin"], request: { as: "photographer" } },
  {
    pair: "GET /api/events/me",
    readBy: ["events"],
    request: { as: "photographer", url: "/api/events/me?pageSize=100" },
  },
  {
    pair: "GET /api/events/admin/list",
    readBy: ["events"],
    request: { as: "operator", url: "/api/events/admin/list?pageSize=100" },
  },
  {
    pair: "POST /api/events",
    readBy: ["events"],
    request: {
      as: "photographer",
      json: {
        title: "Carrera 5K",
        location: "Mérida",
        dateStart: "2025-10-01",
        dateEnd: "2025-10-01",
        bunnyFolder: "CARRERA-5K",
        priceMode: "on_request",
      },
    },
  },
  {
    pair: "GET /api/events/admin/{id}",
    readBy: ["events"],
    request: { as: "photographer", url: `/api/events/admin/${E.marathon}` },
  },
  { pair: "PATCH /api/events/{id}", readBy: [] },
  { pair: "DELETE /api/events/{id}", readBy: [] },
  { pair: "POST /api/events/{id}/cover-image", readBy: [] },
  { pair: "PATCH /api/events/{id}/publish", readBy: [] },
  { pair: "PATCH /api/events/{id}/archive", readBy: [] },
  {
    pair: "POST /api/events/{id}/ocr/discard",
    readBy: ["events"],
    request: { as: "photographer", url: `/api/events/${E.trail}/ocr/discard` },
  },
  {
    pair: "POST /api/events/{id}/ocr/retry",
    readBy: ["events"],
    request: { as: "photographer", url: `/api/events/${E.marathon}/ocr/retry` },
  },
  {
    pair: "GET /api/events/{id}/ocr-status",
    readBy: ["upload"],
    request: { as: "photographer", url: `/api/events/${E.trail}/ocr-status` },
  },
  {
    pair: "GET /api/events/{id}/dorsal-config",
    readBy: ["events", "upload"],
    request: { as: "photographer", url: `/api/events/${E.marathon}/dorsal-config` },
  },
  { pair: "POST /api/events/{id}/dorsal-config", readBy: [] },
  {
    pair: "POST /api/events/retention/cleanup",
    readBy: ["admin"],
    request: { as: "operator", json: { retentionDays: 90, dryRun: true }, variant: "dry run" },
  },
  {
    pair: "POST /api/events/retention/cleanup",
    readBy: ["admin"],
    request: { as: "operator", json: { retentionDays: 90, dryRun: false }, variant: "real run" },
  },
  { pair: "GET /api/pricing/default", readBy: ["events"], request: { as: "photographer" } },
  { pair: "GET /api/pricing/managed", readBy: ["events"], request: { as: "photographer" } },
  { pair: "POST /api/pricing", readBy: [] },
  { pair: "PATCH /api/pricing/{ruleId}", readBy: [] },
  { pair: "DELETE /api/pricing/{ruleId}", readBy: [] },
  {
    pair: "GET /api/albums/event/{eventId}",
    readBy: ["events"],
    request: { as: "photographer", url: `/api/albums/event/${E.marathon}` },
  },
  { pair: "POST /api/albums", readBy: [] },
  { pair: "PATCH /api/albums/{id}", readBy: [] },
  { pair: "DELETE /api/albums/{id}", readBy: [] },
  { pair: "POST /api/photos/bulk", readBy: [] },
  {
    pair: "GET /api/photos/album/{albumId}/admin",
    readBy: ["upload"],
    request: { as: "photographer", url: `/api/photos/album/${ALBUM_START}/admin?page=3&pageSize=100` },
  },
  { pair: "DELETE /api/photos/{id}", readBy: [] },
  { pair: "GET /api/settings", readBy: ["events", "upload"], request: { as: "photographer" } },
  { pair: "GET /api/users/me/watermark", readBy: ["events"], request: { as: "photographer" } },
  {
    pair: "PATCH /api/users/me/watermark",
    readBy: ["events"],
    request: {
      as: "photographer",
      json: {
        watermarkOpacity: 35,
        watermarkSize: 30,
        watermarkGap: 25,
        watermarkPosition: "top-left",
        watermarkRepetition: "tiled",
      },
    },
  },
  { pair: "POST /api/users/me/watermark-image", readBy: ["events"], request: { as: "overQuota", form: true } },
  { pair: "DELETE /api/users/me/watermark-image", readBy: ["events"], request: { as: "photographer" } },
  { pair: "GET /api/users", readBy: ["admin"], request: { as: "operator" } },
  {
    pair: "GET /api/users/{id}/subscription",
    readBy: ["admin"],
    request: { as: "operator", url: `/api/users/${LUCIA}/subscription` },
  },
  {
    pair: "GET /api/users/{id}/quota",
    readBy: ["admin"],
    request: { as: "operator", url: `/api/users/${LUCIA}/quota` },
  },
  {
    pair: "GET /api/users/{id}/overages",
    readBy: ["admin"],
    request: { as: "operator", url: `/api/users/${LUCIA}/overages` },
  },
  { pair: "PATCH /api/users/{id}/subscription", readBy: [] },
  { pair: "GET /api/orders", readBy: ["admin"], request: { as: "photographer" } },
  { pair: "PATCH /api/orders/{id}/complete", readBy: [] },
  { pair: "PATCH /api/orders/{id}/cancel", readBy: [] },
];

/** A pair and, for a second answer of the same pair, its variant: "POST /api/events/retention/cleanup (dry run)". */
export function answerName(pair: Pair): string {
  return pair.request?.variant ? `${pair.pair} (${pair.request.variant})` : pair.pair;
}

/** The names of the answers one edge reads. */
export function answersReadBy(reader: Reader): string[] {
  return CONTRACT_PAIRS.filter((p) => p.readBy.includes(reader)).map(answerName);
}

interface FakeBackend {
  url: string;
  services: { reset(): void };
  router: { list(): Array<{ method: string; path: string }> };
  close(): Promise<void>;
}

const PASSWORDS: Record<AccountKey, [string, string]> = {
  photographer: ["fotografo@brisalen.test", "Fotografo-Demo-2025"],
  operator: ["operador@brisalen.test", "Operador-Demo-2025"],
  overQuota: ["lucia@brisalen.test", "Lucia-Demo-2025"],
};

/** A 1 x 1 PNG. */
const TINY_PNG = Uint8Array.from(
  atob("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=="),
  (c) => c.charCodeAt(0),
);

/**
 * The fake back end started on a free port, with `record` getting the answers that `reader` reads, each from a
 * fresh seed. Imported by its address, so this suite's type check does not take in the fake's own sources.
 */
export async function startContract() {
  const app = new URL("../../fakes/backend/app.ts", import.meta.url).href;
  const { startBackend } = (await import(/* @vite-ignore */ app)) as {
    startBackend(options: { port: number; ocrTickMs: number }): Promise<FakeBackend>;
  };
  const backend = await startBackend({ port: 0, ocrTickMs: 0 });

  async function signIn(account: AccountKey): Promise<string> {
    const [email, password] = PASSWORDS[account];
    const response = await fetch(`${backend.url}/api/auth/login`, {
      method: "POST",
      headers: { "Content-Type": "application/json", Origin: "app://localhost" },
      body: JSON.stringify({ email, password }),
    });
    return ((await response.json()) as { accessToken: string }).accessToken;
  }

  async function answerOf(pair: Pair): Promise<unknown> {
    const request = pair.request;
    if (!request) throw new Error(`${pair.pair}: the interface ignores its answer`);
    backend.services.reset();
    const [method, path] = pair.pair.split(" ");
    const headers: Record<string, string> = { Origin: "app://localhost" };
    if (request.as) headers.Authorization = `Bearer ${await signIn(request.as)}`;
    let body: string | FormData | undefined;
    if (request.form) {
      body = new FormData();
      body.append("file", new Blob([TINY_PNG], { type: "image/png" }), "marca.png");
    } else if (request.json !== undefined) {
      headers["Content-Type"] = "application/json";
      body = JSON.stringify(request.json);
    }
    const response = await fetch(`${backend.url}${request.url ?? path}`, { method, headers, body });
    if (!response.ok) throw new Error(`${answerName(pair)} answered ${response.status}`);
    return response.json();
  }

  return {
    /** Every answer that `reader` reads, by name. */
    async record(reader: Reader): Promise<Map<string, unknown>> {
      const answers = new Map<string, unknown>();
      for (const pair of CONTRACT_PAIRS.filter((p) => p.readBy.includes(reader)))
        answers.set(answerName(pair), await answerOf(pair));
      return answers;
    },
    /** The pairs the fake serves under /api. */
    served: () =>
      backend.router
        .list()
        .filter((r) => r.path.startsWith("/api/"))
        .map((r) => `${r.method} ${r.path}`),
    close: () => backend.close(),
  };
}
