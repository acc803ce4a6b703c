import { matchTemplate } from "../http/router.ts";

export interface FailSpec {
  status: number;
  /** JSON body of the refusal; ignored when `text` is given. */
  body?: unknown;
  /** A body sent as it stands, with `contentType` (text/plain by default): for answers that are not JSON. */
  text?: string;
  contentType?: string;
}

interface Fault {
  kind: "fail" | "delay";
  method: string | null;
  path: string;
  remaining: number;
  fail?: FailSpec;
  delayMs?: number;
}

/** "/auth/login" and "/api/auth/login" name the same route; templates ("/api/events/{id}") match any id. */
export function normalisePath(path: string): string {
  const withSlash = path.startsWith("/") ? path : `/${path}`;
  if (withSlash === "/api" || withSlash.startsWith("/api/") || withSlash.startsWith("/media/")) return withSlash;
  return `/api${withSlash}`;
}

/** Faults armed by tests: each matches the next `times` calls of a route and is then gone. */
export class Faults {
  private faults: Fault[] = [];

  addFailure(method: string | null, path: string, fail: FailSpec, times: number): void {
    this.faults.push({
      kind: "fail",
      method: method?.toUpperCase() ?? null,
      path: normalisePath(path),
      remaining: times,
      fail,
    });
  }

  addDelay(method: string | null, path: string, delayMs: number, times: number): void {
    this.faults.push({
      kind: "delay",
      method: method?.toUpperCase() ?? null,
      path: normalisePath(path),
      remaining: times,
      delayMs,
    });
  }

  /** Takes one use of the oldest matching fault of a kind. A preflight matches only a fault armed for OPTIONS. */
  take(kind: "fail", method: string, path: string): FailSpec | null;
  take(kind: "delay", method: string, path: string): number | null;
  take(kind: "fail" | "delay", method: string, path: string): FailSpec | number | null {
    const fault = this.faults.find(
      (f) =>
        f.kind === kind &&
        (f.method === null ? method !== "OPTIONS" : f.method === method) &&
        matchTemplate(f.path, path) !== null,
    );
    if (!fault) return null;
    fault.remaining--;
    if (fault.remaining <= 0) this.faults = this.faults.filter((f) => f !== fault);
    return kind === "fail" ? (fault.fail ?? null) : (fault.delayMs ?? null);
  }

  list(): readonly Fault[] {
    return this.faults;
  }

  clear(): void {
    this.faults = [];
  }
}
