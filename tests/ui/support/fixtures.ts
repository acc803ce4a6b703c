import { test as base, expect, type Page, type Request } from "@playwright/test";
import { installFakeHost, type HostScript } from "./fakeHost";

export const pageUrl = () => required("BRISALEN_UI_PAGE_URL");
export const backendUrl = () => required("BRISALEN_UI_BACKEND_URL");

function required(name: string): string {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the suites through tests/ui/playwright.config.ts`);
  return value;
}

/** Signs in against the fake back end from the test itself and gives the tokens it hands out. */
export async function tokensFor(email: string, password: string): Promise<{ auth: string; refresh: string }> {
  const response = await fetch(`${backendUrl()}/api/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email, password }),
  });
  if (!response.ok) throw new Error(`sign-in of ${email} answered ${response.status}`);
  const answer = (await response.json()) as { accessToken: string; refreshToken: string };
  return { auth: answer.accessToken, refresh: answer.refreshToken };
}

export async function accessTokenFor(email: string, password: string): Promise<string> {
  return (await tokensFor(email, password)).auth;
}

/** Stores a session token before the page's first load in this tab, as a previous run would have. */
export async function storeSession(page: Page, tokens: { auth: string; refresh?: string }): Promise<void> {
  await page.addInitScript((tokens) => {
    if (sessionStorage.getItem("ui-test-seeded")) return;
    sessionStorage.setItem("ui-test-seeded", "1");
    localStorage.setItem("auth_token", tokens.auth);
    if (tokens.refresh) localStorage.setItem("refresh_token", tokens.refresh);
  }, tokens);
}

/** Fills the sign-in form and submits it. */
export async function signIn(page: Page, email: string, password: string): Promise<void> {
  await page.getByPlaceholder("Email").fill(email);
  await page.getByPlaceholder("Contraseña").fill(password);
  await page.getByRole("button", { name: "Entrar" }).click();
}

/** The back-end calls the page makes, as "METHOD /path" below the API base. */
export function watchApi(page: Page): string[] {
  const seen: string[] = [];
  page.on("request", (request: Request) => {
    const url = new URL(request.url());
    if (url.origin === backendUrl() && request.method() !== "OPTIONS") {
      seen.push(`${request.method()} ${url.pathname.replace(/^\/api/, "")}`);
    }
  });
  return seen;
}

/** Matches one back-end path below the API base: with the query given, exactly; without one, whatever its query. */
export const apiPath = (path: string) => (url: URL) =>
  url.origin === backendUrl() && (path.includes("?") ? url.pathname + url.search : url.pathname) === `/api${path}`;

/**
 * Answers one back-end path for this page only, with the cross-origin headers the page
 * needs; other pages and workers keep talking to the fake back end. With `times`, only
 * that many calls are answered here and later ones reach the back end.
 */
export async function answerApi(
  page: Page,
  method: string,
  path: string,
  answer: { status: number; body?: string; json?: unknown },
  { times = Infinity }: { times?: number } = {},
): Promise<void> {
  let answered = 0;
  await page.route(apiPath(path), async (route) => {
    const request = route.request();
    if (answered >= times) return route.fallback();
    const cors = {
      "Access-Control-Allow-Origin": pageUrl(),
      "Access-Control-Allow-Credentials": "true",
      "Access-Control-Allow-Headers": "Authorization, Content-Type",
      "Access-Control-Allow-Methods": "GET, POST, PUT, PATCH, DELETE",
    };
    if (request.method() === "OPTIONS") return route.fulfill({ status: 204, headers: cors });
    if (request.method() !== method) return route.fallback();
    answered += 1;
    const body = answer.json !== undefined ? JSON.stringify(answer.json) : (answer.body ?? "");
    const type = answer.json !== undefined ? "application/json" : "text/plain";
    return route.fulfill({ status: answer.status, headers: { ...cors, "Content-Type": type }, body });
  });
}

/** The page's first call of a path is refused as an expired access token would be; later ones reach the back end. */
export const expireTokenOnce = (page: Page, method: string, path: string) =>
  answerApi(page, method, path, { status: 401, json: { error: "Token expirado" } }, { times: 1 });

export const test = base.extend<{ hostScript: HostScript; fakeHost: void }>({
  hostScript: [{}, { option: true }],
  fakeHost: [
    async ({ page, hostScript }, use) => {
      await installFakeHost(page, hostScript);
      await use();
    },
    { auto: true },
  ],
  // The page's address is known only once the global set-up has started its server.
  // eslint-disable-next-line no-empty-pattern -- Playwright reads fixture names from this pattern
  baseURL: async ({}, use) => {
    await use(pageUrl());
  },
});

/**
 * Settles once the page has run the tasks it had queued, React's renders among them (they go through a message
 * channel, which the page's fake clock leaves alone).
 */
export async function pageTurn(page: Page): Promise<void> {
  await page.evaluate(
    () =>
      new Promise<void>((resolve) => {
        const channel = new MessageChannel();
        let turns = 0;
        channel.port1.onmessage = () => {
          turns += 1;
          if (turns < 2) return channel.port2.postMessage(null);
          channel.port1.close();
          resolve();
        };
        channel.port2.postMessage(null);
      }),
  );
}

/** The toast messages on screen. */
export const toast = (page: Page, text: string | RegExp) =>
  page.locator(".ant-message-notice").filter({ hasText: text });

export { expect };
