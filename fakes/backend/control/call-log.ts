import type { IncomingHttpHeaders } from "node:http";
import { boundaryOf, parseMultipart } from "../http/multipart.ts";
import { matchTemplate } from "../http/router.ts";
import { normalisePath } from "./faults.ts";

const KEPT_HEADERS = [
  "authorization",
  "cookie",
  "content-type",
  "origin",
  "access-control-request-method",
  "access-control-request-headers",
];
const MAX_CALLS = 2000;
const MAX_TEXT = 2048;

export interface CallRecord {
  seq: number;
  at: string;
  method: string;
  path: string;
  query: string;
  headers: Record<string, string>;
  body: unknown;
  /** The status answered; null while the call is still being handled. */
  status: number | null;
}

function redactPasswords(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(redactPasswords);
  if (typeof value === "object" && value !== null) {
    return Object.fromEntries(
      Object.entries(value).map(([k, v]) => [k, /password/i.test(k) ? "***" : redactPasswords(v)]),
    );
  }
  return value;
}

/** What a test may assert about a body: JSON as sent (passwords masked), a form's fields and files, or short text. */
export function describeBody(bytes: Buffer, contentType: string | undefined): unknown {
  if (bytes.length === 0) return null;
  const type = (contentType ?? "").toLowerCase();
  if (type.startsWith("application/json")) {
    try {
      return redactPasswords(JSON.parse(bytes.toString("utf8")));
    } catch {
      return { invalidJson: bytes.toString("utf8").slice(0, MAX_TEXT) };
    }
  }
  if (type.startsWith("multipart/form-data")) {
    const boundary = boundaryOf(contentType ?? "");
    const parts = boundary ? parseMultipart(bytes, boundary) : null;
    if (!parts) return { invalidMultipart: bytes.length };
    return {
      multipart: parts.map((p) =>
        p.filename === null
          ? { name: p.name, value: p.data.toString("utf8").slice(0, MAX_TEXT) }
          : { name: p.name, filename: p.filename, contentType: p.contentType, size: p.data.length },
      ),
    };
  }
  return { text: bytes.toString("utf8").slice(0, MAX_TEXT), size: bytes.length };
}

/** The calls received under /api and /media, oldest first, the newest 2000 kept. */
export class CallLog {
  private calls: CallRecord[] = [];
  private seq = 0;

  record(method: string, path: string, query: string, headers: IncomingHttpHeaders, body: unknown): CallRecord {
    const kept: Record<string, string> = {};
    for (const name of KEPT_HEADERS) {
      const value = headers[name];
      if (value !== undefined) kept[name] = Array.isArray(value) ? value.join(", ") : value;
    }
    const call: CallRecord = {
      seq: ++this.seq,
      at: new Date().toISOString(),
      method,
      path,
      query,
      headers: kept,
      body,
      status: null,
    };
    this.calls.push(call);
    if (this.calls.length > MAX_CALLS) this.calls.splice(0, this.calls.length - MAX_CALLS);
    return call;
  }

  /** Calls of a method and of a path or path template ("/auth/refresh", "/api/events/{id}"), after a sequence number. */
  list(filter: { method?: string | null; path?: string | null; since?: number }): CallRecord[] {
    const template = filter.path ? normalisePath(filter.path) : null;
    return this.calls.filter(
      (c) =>
        (!filter.method || c.method === filter.method.toUpperCase()) &&
        (!template || matchTemplate(template, c.path) !== null) &&
        c.seq > (filter.since ?? 0),
    );
  }

  clear(): void {
    this.calls = [];
  }
}
