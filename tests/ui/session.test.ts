import { PHOTOGRAPHER } from "./support/accounts";
import {
  answerApi,
  backendUrl,
  expect,
  expireTokenOnce,
  signIn,
  storeSession,
  test,
  tokensFor,
  watchApi,
} from "./support/fixtures";
import type { Page } from "@playwright/test";

const stored = (page: Page) =>
  page.evaluate(() => [localStorage.getItem("auth_token"), localStorage.getItem("refresh_token")]);

const refuseQuotaOnce = (page: Page) => expireTokenOnce(page, "GET", "/plans/quota/me");

test.describe("token renewal in the page", () => {
  test("a 401 renews once and re-sends; auth_token keeps the earlier token", async ({ page }) => {
    const tokens = await tokensFor(PHOTOGRAPHER.email, PHOTOGRAPHER.password);
    await storeSession(page, tokens);
    await refuseQuotaOnce(page);
    const api = watchApi(page);
    await page.goto("/admin/events");
    await expect(page.locator("header .ant-tag")).toBeVisible();
    // The events page loads its list beside the frame's calls, sometimes before the badge shows.
    const frameCalls = api.filter((call) => call !== "GET /events/me");
    expect(frameCalls).toEqual(["GET /auth/me", "GET /plans/quota/me", "POST /auth/refresh", "GET /plans/quota/me"]);
    const [auth, refresh] = await stored(page);
    expect(auth).toBe(tokens.auth);
    expect(refresh).not.toBe(tokens.refresh);
  });

  test("renews through the service's cookie alone when no refresh token is stored", async ({ page }) => {
    // Signing in through the page is what stores the cookie: the back end lies on another origin.
    await page.goto("/login");
    await signIn(page, PHOTOGRAPHER.email, PHOTOGRAPHER.password);
    await expect(page.locator("header .ant-tag")).toBeVisible();
    await page.evaluate(() => localStorage.removeItem("refresh_token"));

    await refuseQuotaOnce(page);
    const renewal = page.waitForRequest((r) => r.url() === `${backendUrl()}/api/auth/refresh` && r.method() === "POST");
    await page.reload();

    const refresh = await renewal;
    expect(refresh.postData()).toBeNull();
    expect((await refresh.allHeaders()).cookie).toMatch(/(^|; )brisalen_refresh=rt_/);
    expect((await refresh.response())?.status()).toBe(200);
    await expect(page.locator("header .ant-tag")).toBeVisible();
    await expect(page).toHaveURL("/admin/events");
    expect((await stored(page))[1]).toMatch(/^rt_/);
  });

  test("a failed renewal loads /login as a new page with both keys removed", async ({ page }) => {
    await storeSession(page, await tokensFor(PHOTOGRAPHER.email, PHOTOGRAPHER.password));
    await answerApi(page, "GET", "/plans/quota/me", { status: 401, json: { error: "Token expirado" } });
    await answerApi(page, "POST", "/auth/refresh", { status: 401, json: { error: "La sesión ha caducado" } });
    const loads: string[] = [];
    page.on("load", () => loads.push(new URL(page.url()).pathname));
    await page.goto("/admin/events");
    await expect.poll(() => loads).toEqual(["/admin/events", "/login"]);
    await expect(page.getByRole("button", { name: "Entrar" })).toBeVisible();
    expect(await stored(page)).toEqual([null, null]);
  });
});
