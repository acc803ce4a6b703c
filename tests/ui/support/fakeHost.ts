import type { Page } from "@playwright/test";

/** One answer of the fake host: status 200 with a JSON value unless told otherwise. */
export interface HostReply {
  status?: number;
  json?: unknown;
}

/** Answers by command name, given in order; the last one repeats. */
export type HostScript = Record<string, HostReply[]>;

export interface HostCall {
  name: string;
  args: unknown;
  method: string | undefined;
  contentType: string | null;
}

/** Answers a call from the test's side, or leaves it to the script (undefined). */
export type HostHandler = (name: string, args: unknown) => HostReply | undefined | Promise<HostReply | undefined>;

declare global {
  interface Window {
    __fakeHost?: { calls: HostCall[] };
    __fakeHostHandler?: (name: string, args: unknown) => Promise<HostReply | undefined>;
  }
}

/**
 * The one seam for the host bridge: before any script of the page runs, window.fetch is
 * wrapped so that requests to ipc://localhost/ are answered here and recorded; every
 * other request goes out unchanged. Without a script, the updater finds no update and any
 * other command is refused like the host refuses an unknown name.
 */
export async function installFakeHost(page: Page, script: HostScript = {}): Promise<void> {
  await page.addInitScript((script: HostScript) => {
    const queues: HostScript = JSON.parse(JSON.stringify(script)) as HostScript;
    const calls: HostCall[] = [];
    window.__fakeHost = { calls };
    const realFetch = window.fetch.bind(window);
    const prefix = "ipc://localhost/";

    window.fetch = async (input: RequestInfo | URL, init?: RequestInit) => {
      const url = typeof input === "string" ? input : input instanceof URL ? input.href : input.url;
      if (!url.startsWith(prefix)) return realFetch(input, init);
      const name = decodeURIComponent(url.slice(prefix.length));
      const body = typeof init?.body === "string" ? init.body : "";
      calls.push({
        name,
        args: body ? (JSON.parse(body) as unknown) : undefined,
        method: init?.method,
        contentType: new Headers(init?.headers).get("Content-Type"),
      });
      const args = body ? (JSON.parse(body) as unknown) : undefined;
      const handled = window.__fakeHostHandler ? await window.__fakeHostHandler(name, args) : undefined;
      const queue = queues[name];
      let reply: HostReply;
      if (handled) reply = handled;
      else if (queue && queue.length > 0) reply = queue.length > 1 ? queue.shift()! : queue[0];
      else if (name === "plugin:updater|check") reply = { json: null };
      else reply = { status: 400, json: `Command ${name} not allowed by ACL` };
      return new Response(JSON.stringify(reply.json ?? null), {
        status: reply.status ?? 200,
        headers: { "Content-Type": "application/json" },
      });
    };
  }, script);
}

/**
 * Answers host calls from the test itself, before the page loads: the handler may hold an
 * answer back (a conversion that finishes late) or shape it from the arguments.
 */
export async function handleHostCalls(page: Page, handler: HostHandler): Promise<void> {
  await page.exposeFunction("__fakeHostHandler", handler);
}

export function hostCalls(page: Page): Promise<HostCall[]> {
  return page.evaluate(() => window.__fakeHost?.calls ?? []);
}
