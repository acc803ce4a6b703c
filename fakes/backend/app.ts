import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { decodeBody, readBytes, type RequestBody } from "./http/body.ts";
import { corsHeaders, isAllowedOrigin, isPreflight, preflightHeaders } from "./http/cors.ts";
import { ApiFailure, type Reply } from "./http/reply.ts";
import type { Router } from "./http/router.ts";
import type { UserRecord } from "./domain/records.ts";
import { describeBody, type CallRecord } from "./control/call-log.ts";
import { buildControlRouter } from "./control/routes.ts";
import { buildRouter } from "./routes/index.ts";
import { DEFAULT_OPTIONS, Services, type BackendOptions } from "./services.ts";

type BackendRouter = Router<Services, UserRecord>;

export interface RunningBackend {
  port: number;
  /** "http://127.0.0.1:<port>"; the API is under `${url}/api`. */
  url: string;
  services: Services;
  router: BackendRouter;
  close(): Promise<void>;
}

function bearerOf(req: IncomingMessage): string | null {
  const match = /^Bearer\s+(\S+)\s*$/i.exec(req.headers.authorization ?? "");
  return match?.[1] ?? null;
}

function send(res: ServerResponse, req: IncomingMessage, reply: Reply): void {
  const headers: Record<string, string | string[]> = { ...corsHeaders(req.headers), ...reply.headers };
  let payload: Buffer | undefined;
  if (reply.raw) {
    headers["Content-Type"] = reply.raw.contentType;
    payload = reply.raw.bytes;
  } else if (reply.json !== undefined && reply.status !== 204) {
    headers["Content-Type"] = "application/json; charset=utf-8";
    payload = Buffer.from(JSON.stringify(reply.json));
  }
  if (payload) headers["Content-Length"] = String(payload.length);
  res.writeHead(reply.status, headers);
  res.end(payload);
}

function failureReply(failure: ApiFailure): Reply {
  return { status: failure.status, json: failure.body, headers: failure.headers };
}

function sleep(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/** Finds the route, checks the caller's access and runs the handler; every refusal becomes an answer. */
async function dispatch(
  router: BackendRouter,
  services: Services,
  req: IncomingMessage,
  method: string,
  url: URL,
  body: RequestBody,
): Promise<Reply> {
  const found = router.match(method, url.pathname);
  if (found === null) return failureReply(new ApiFailure(404, "NOT_FOUND", "Ruta no encontrada"));
  if (found === "method-not-allowed")
    return failureReply(new ApiFailure(405, "METHOD_NOT_ALLOWED", "Método no permitido"));
  const { route } = found;
  const params: Record<string, string> = {};
  for (const [key, value] of Object.entries(found.params)) {
    try {
      params[key] = decodeURIComponent(value);
    } catch {
      params[key] = value;
    }
  }
  const bearer = bearerOf(req);
  let user: UserRecord | null = null;
  if (route.access !== "public") {
    const userId = bearer ? services.sessions.userOfAccess(bearer) : null;
    user = userId ? (services.store.users.get(userId) ?? null) : null;
    if (!user || !user.isActive)
      return failureReply(new ApiFailure(401, "UNAUTHORIZED", "Sesión no válida o caducada"));
    if (route.access === "panel" && user.role === "customer") {
      return failureReply(new ApiFailure(403, "FORBIDDEN", "Esta cuenta no tiene acceso al panel"));
    }
    if (route.access === "operator" && user.role !== "superuser") {
      return failureReply(new ApiFailure(403, "FORBIDDEN", "Solo el operador de la plataforma puede hacer esto"));
    }
  }
  return route.handle({
    method,
    path: url.pathname,
    params,
    query: url.searchParams,
    headers: req.headers,
    body,
    user,
    bearer,
    services,
  });
}

async function handle(
  api: BackendRouter,
  control: BackendRouter,
  services: Services,
  req: IncomingMessage,
  res: ServerResponse,
): Promise<void> {
  const method = (req.method ?? "GET").toUpperCase();
  const url = new URL(req.url ?? "/", "http://fake.invalid");
  const isControl = url.pathname === "/__control" || url.pathname.startsWith("/__control/");
  let call: CallRecord | null = null;
  let reply: Reply;
  try {
    const bytes = await readBytes(req);
    const contentType = req.headers["content-type"];
    if (!isControl)
      call = services.calls.record(method, url.pathname, url.search, req.headers, describeBody(bytes, contentType));
    if (isPreflight(method, req.headers)) {
      const headers = preflightHeaders(req.headers);
      reply = headers ? { status: 204, headers } : { status: 403 };
    } else if (isControl) {
      // A page of another site must not be able to reset or rig the fake through a simple cross-site POST.
      const origin = req.headers.origin;
      reply =
        origin !== undefined && !isAllowedOrigin(origin)
          ? failureReply(new ApiFailure(403, "FORBIDDEN", "Origen no permitido"))
          : await dispatch(control, services, req, method, url, decodeBody(bytes, contentType));
    } else {
      const wait = services.faults.take("delay", method, url.pathname);
      if (wait !== null) await sleep(wait);
      const failure = services.faults.take("fail", method, url.pathname);
      if (failure) {
        reply =
          failure.text !== undefined
            ? {
                status: failure.status,
                raw: { bytes: Buffer.from(failure.text), contentType: failure.contentType ?? "text/plain" },
              }
            : { status: failure.status, json: failure.body };
      } else {
        reply = await dispatch(api, services, req, method, url, decodeBody(bytes, contentType));
      }
    }
  } catch (error) {
    if (error instanceof ApiFailure) {
      reply = failureReply(error);
    } else {
      console.error("fake backend: unexpected error", error);
      reply = failureReply(new ApiFailure(500, "INTERNAL", "Error interno del servidor"));
    }
  }
  if (call) call.status = reply.status;
  send(res, req, reply);
}

/** Starts the fake on 127.0.0.1; port 0 takes a free one. */
export async function startBackend(options: Partial<BackendOptions> & { port?: number } = {}): Promise<RunningBackend> {
  const services = new Services({ ...DEFAULT_OPTIONS, ...options });
  const api = buildRouter();
  const control = buildControlRouter();
  const server: Server = createServer((req, res) => {
    handle(api, control, services, req, res).catch((error: unknown) => {
      console.error("fake backend: could not answer", error);
      if (!res.headersSent) res.writeHead(500);
      res.end();
    });
  });
  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port ?? 8787, "127.0.0.1", () => resolve());
  });
  const port = (server.address() as AddressInfo).port;
  services.publicBase = `http://127.0.0.1:${port}`;
  return {
    port,
    url: services.publicBase,
    services,
    router: api,
    close: () =>
      new Promise<void>((resolve) => {
        services.stop();
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
