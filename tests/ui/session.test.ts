import { PHOTOGRAPHER } from "./accounts";
import { answerApi, backendUrl, expect, pageUrl, storeSession, test, tokensFor, watchApi } from "./fixtures";
import type { Page } from "@playwright/test";

const stored = (page: Page) => page.evaluate(() => [localStorage.getItem("auth_token"), localStorage.getItem("refresh_token")]);

test.describe("token renewal in the page", () => {
  test("a 401 renews once and re-sends; auth_token keeps the earlier token", async ({ page }) => {
    const tokens = await tokensFor(PHOTOGRAPHER.email, PHOTOGRAPHER.password);
    await storeSession(page, tokens);
    let refusedOnce = false;
    await page.route(`${backendUrl()}/api/plans/quota/me`, async (route) => {
      if (route.request().method() !== "GET" || refusedOnce) return route.fallback();
      refusedOnce = true;
      await route.fulfill({
        status: 401,
        headers: { "Access-Control-Allow-Origin": pageUrl(), "Access-Control-Allow-Credentials": "true" },
        json: { error: "Token expirado" },
      });
    });
    const api = watchApi(page);
    await page.goto("/admin/events");
    await expect(page.locator("header .ant-tag")).toBeVisible();
    expect(api).toEqual(["GET /auth/me", "GET /plans/quota/me", "POST /auth/refresh", "GET /plans/quota/me"]);
    const [auth, refresh] = await stored(page);
    expect(auth).toBe(tokens.auth);
    expect(refresh).not.toBe(tokens.refresh);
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
