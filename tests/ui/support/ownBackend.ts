import path from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "@playwright/test";
import { backendUrl, storeSession, test as base } from "./fixtures";
import { freePort, startListening } from "../../support/processes";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");

/** A call as the fake back end logged it. */
export interface LoggedCall {
  method: string;
  path: string;
  body: unknown;
  status: number | null;
}

/**
 * A fake back end of this worker's own, fresh from the seed for every test. The page was built
 * against the shared one's address; its requests are sent on to this one, so suites that change
 * records, or arm the fake's delays and failures, never disturb the other worker's pages.
 */
export interface OwnBackend {
  url: string;
  /** Signs a seeded account in and stores its tokens for the page's first load. */
  signIn(page: Page, account: { email: string; password: string }): Promise<void>;
  /** Calls the API as a seeded account, as another device would. */
  callAs(account: { email: string; password: string }, method: string, apiPath: string): Promise<number>;
  /** A POST to the fake's control API: "/fail", "/delay"… */
  control(controlPath: string, body?: unknown): Promise<void>;
  calls(method: string, apiPath: string): Promise<LoggedCall[]>;
}

export const test = base.extend<{ backend: OwnBackend }, { ownBackendUrl: string }>({
  ownBackendUrl: [
    // eslint-disable-next-line no-empty-pattern -- Playwright reads fixture names from this pattern
    async ({}, use) => {
      const port = await freePort();
      const server = await startListening(
        path.join(repo, "node_modules", ".bin", "tsx"),
        ["fakes/backend/server.ts", "--port", String(port)],
        { cwd: repo },
      );
      await use(`http://127.0.0.1:${port}`);
      await server.stop();
    },
    { scope: "worker" },
  ],
  backend: async ({ page, ownBackendUrl: url }, use) => {
    const control = async (controlPath: string, body?: unknown) => {
      const response = await fetch(`${url}/__control${controlPath}`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify(body ?? {}),
      });
      if (!response.ok) throw new Error(`control ${controlPath} answered ${response.status}`);
    };
    const signInTokens = async (account: { email: string; password: string }) => {
      const response = await fetch(`${url}/api/auth/login`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify(account),
      });
      if (!response.ok) throw new Error(`sign-in of ${account.email} answered ${response.status}`);
      return (await response.json()) as { accessToken: string; refreshToken: string };
    };
    await control("/reset");
    await page.route(`${backendUrl()}/**`, (route) =>
      route.continue({ url: route.request().url().replace(backendUrl(), url) }),
    );
    await use({
      url,
      signIn: async (page, account) => {
        const tokens = await signInTokens(account);
        await storeSession(page, { auth: tokens.accessToken, refresh: tokens.refreshToken });
      },
      callAs: async (account, method, apiPath) => {
        const { accessToken } = await signInTokens(account);
        const response = await fetch(`${url}/api${apiPath}`, {
          method,
          headers: { Authorization: `Bearer ${accessToken}` },
        });
        return response.status;
      },
      control,
      calls: async (method, apiPath) => {
        const response = await fetch(`${url}/__control/calls?method=${method}&path=${encodeURIComponent(apiPath)}`);
        return (await response.json()) as LoggedCall[];
      },
    });
  },
});
