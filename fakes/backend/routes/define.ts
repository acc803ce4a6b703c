import type { Access, Route, RouteContext } from "../http/router.ts";
import type { Reply } from "../http/reply.ts";
import { refusals } from "../http/reply.ts";
import type { UserRecord } from "../domain/records.ts";
import type { Services } from "../services.ts";

export type Ctx = RouteContext<Services, UserRecord>;
export type BackendRoute = Route<Services, UserRecord>;
type Handler<A extends unknown[]> = (...args: A) => Reply | Promise<Reply>;

export function publicRoute(method: string, path: string, handle: Handler<[Ctx]>): BackendRoute {
  return { method, path, access: "public", handle };
}

/** A route whose handler gets the signed-in account; the dispatcher has checked the access level already. */
export function guardedRoute(
  method: string,
  path: string,
  access: Exclude<Access, "public">,
  handle: Handler<[Ctx, UserRecord]>,
): BackendRoute {
  return {
    method,
    path,
    access,
    handle: (ctx) => {
      if (!ctx.user) throw refusals.unauthorized();
      return handle(ctx, ctx.user);
    },
  };
}

/** A path parameter, which the router always sets for a matched placeholder. */
export function param(ctx: Ctx, name: string): string {
  return ctx.params[name] ?? "";
}
