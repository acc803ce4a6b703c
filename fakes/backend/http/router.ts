import type { RequestBody } from "./body.ts";
import type { Reply } from "./reply.ts";

/** Who may call a route: anybody, any signed-in account, a panel account (photographer or operator), the operator. */
export type Access = "public" | "session" | "panel" | "operator";

export interface RouteContext<Services, User> {
  method: string;
  path: string;
  params: Record<string, string>;
  query: URLSearchParams;
  headers: Record<string, string | string[] | undefined>;
  body: RequestBody;
  /** The account of the bearer token; never null on a route whose access is not "public". */
  user: User | null;
  /** The bearer token as sent, when one was. */
  bearer: string | null;
  services: Services;
}

export interface Route<Services, User> {
  method: string;
  /** Path template with `{name}` placeholders, e.g. "/api/events/{id}/publish". */
  path: string;
  access: Access;
  handle: (ctx: RouteContext<Services, User>) => Reply | Promise<Reply>;
}

export interface RouteMatch<Services, User> {
  route: Route<Services, User>;
  params: Record<string, string>;
}

export function splitPath(path: string): string[] {
  return path.split("/").filter((s) => s !== "");
}

/** Matches a concrete path against a template; placeholders take one whole, non-empty segment. */
export function matchTemplate(template: string, path: string): Record<string, string> | null {
  const want = splitPath(template);
  const have = splitPath(path);
  if (want.length !== have.length) return null;
  const params: Record<string, string> = {};
  for (let i = 0; i < want.length; i++) {
    const w = want[i] ?? "";
    const h = have[i] ?? "";
    const placeholder = /^\{(\w+)\}$/.exec(w) ?? /^:(\w+)$/.exec(w);
    if (placeholder) params[placeholder[1] ?? ""] = h;
    else if (w !== h) return null;
  }
  return params;
}

export class Router<Services, User> {
  private readonly routes: Route<Services, User>[] = [];

  add(...routes: Route<Services, User>[]): this {
    this.routes.push(...routes);
    return this;
  }

  list(): readonly Route<Services, User>[] {
    return this.routes;
  }

  /** A literal segment beats a placeholder, so "/events/me" is never taken for "/events/{id}". */
  match(method: string, path: string): RouteMatch<Services, User> | "method-not-allowed" | null {
    let best: RouteMatch<Services, User> | null = null;
    let bestLiterals = -1;
    let pathKnown = false;
    for (const route of this.routes) {
      const params = matchTemplate(route.path, path);
      if (!params) continue;
      pathKnown = true;
      if (route.method !== method) continue;
      const literals = splitPath(route.path).filter((s) => !s.startsWith("{")).length;
      if (literals > bestLiterals) {
        best = { route, params };
        bestLiterals = literals;
      }
    }
    if (best) return best;
    return pathKnown ? "method-not-allowed" : null;
  }
}
