import { CUSTOMER, OPERATOR, PHOTOGRAPHER } from "./support/accounts";
import { answerApi, expect, signIn, test, toast, watchApi } from "./support/fixtures";
import type { Page } from "@playwright/test";

const storedTokens = (page: Page) =>
  page.evaluate(() => [localStorage.getItem("auth_token"), localStorage.getItem("refresh_token")]);

test.describe("sign-in page", () => {
  test("shows the card with its texts", async ({ page }) => {
    await page.goto("/login");
    await expect(page).toHaveTitle("Brisalen");
    await expect(page.getByRole("heading", { level: 3 })).toHaveText("brisalen");
    await expect(page.getByText("Panel del fotógrafo")).toBeVisible();
    await expect(page.getByPlaceholder("Email")).toHaveAttribute("type", "email");
    await expect(page.getByPlaceholder("Contraseña")).toHaveAttribute("type", "password");
    await expect(page.locator("form")).toHaveAttribute("autocomplete", "off");
  });

  for (const [who, account, home] of [
    ["a photographer", PHOTOGRAPHER, "/admin/events"],
    ["the operator", OPERATOR, "/events"],
  ] as const) {
    test(`signs in ${who} to ${home}`, async ({ page }) => {
      await page.goto("/login");
      await signIn(page, account.email, account.password);
      await expect(toast(page, "¡Bienvenido!")).toBeVisible();
      await expect(page).toHaveURL(home);
      await expect(page.locator("header")).toContainText(account.email);
      const [auth, refresh] = await storedTokens(page);
      expect(auth).toBeTruthy();
      expect(refresh).toBeTruthy();
    });
  }

  test("both fields empty: both required messages, nothing sent", async ({ page }) => {
    const api = watchApi(page);
    await page.goto("/login");
    await page.getByRole("button", { name: "Entrar" }).click();
    await expect(page.getByText("Ingresa tu email")).toBeVisible();
    await expect(page.getByText("Ingresa tu contraseña")).toBeVisible();
    expect(api).toEqual([]);
  });

  test("an address that is not an e-mail is stopped by the browser", async ({ page }) => {
    const api = watchApi(page);
    await page.goto("/login");
    await signIn(page, "not-an-address", "x");
    expect(
      await page.getByPlaceholder("Email").evaluate((input: HTMLInputElement) => input.validity.typeMismatch),
    ).toBe(true);
    expect(api).toEqual([]);
  });

  test("a wrong password: the toast, and no token refresh", async ({ page }) => {
    const api = watchApi(page);
    await page.goto("/login");
    await signIn(page, PHOTOGRAPHER.email, "wrong-password");
    await expect(toast(page, "Email o contraseña incorrectos")).toBeVisible();
    expect(api).toEqual(["POST /auth/login"]);
    await expect(page).toHaveURL("/login");
    await expect(page.getByPlaceholder("Email")).toHaveValue(PHOTOGRAPHER.email);
  });

  test("too many attempts", async ({ page }) => {
    await page.goto("/login");
    const email = `nadie-${Date.now()}@brisalen.test`;
    const tooMany = toast(page, "Demasiados intentos. Espera unos minutos e inténtalo de nuevo.");
    for (let attempt = 0; attempt < 10 && (await tooMany.count()) === 0; attempt++) {
      await signIn(page, email, "x");
      await expect(page.getByRole("button", { name: "Entrar" })).not.toHaveClass(/ant-btn-loading/);
    }
    // The loop may submit once more while the first refusal's toast appears: two are fine.
    await expect(tooMany.first()).toBeVisible();
  });

  test("a customer is refused for 8 seconds, signed out and kept here", async ({ page }) => {
    await page.clock.install();
    const api = watchApi(page);
    await page.goto("/login");
    await signIn(page, CUSTOMER.email, CUSTOMER.password);
    const refusal = toast(
      page,
      "Esta cuenta es de comprador. El panel es para fotógrafos: activa una suscripción en brisalen.com/precios para vender tus fotos.",
    );
    await expect(refusal).toBeVisible();
    await expect(refusal.locator(".ant-message-error")).toBeVisible();
    expect(api).toEqual(["POST /auth/login", "POST /auth/logout"]);
    expect(await storedTokens(page)).toEqual([null, null]);
    await expect(page).toHaveURL("/login");
    await page.clock.runFor(7_500);
    await expect(refusal).toBeVisible();
    await page.clock.runFor(1_500);
    await expect(refusal).toHaveCount(0);
    await page.goto("/admin/events");
    await expect(page).toHaveURL("/login");
  });

  test("any other role is refused with the panel text", async ({ page }) => {
    await answerApi(page, "POST", "/auth/login", {
      status: 200,
      json: { accessToken: "a", refreshToken: "r", user: { role: "editor", email: "e@brisalen.test" } },
    });
    await page.goto("/login");
    await signIn(page, "e@brisalen.test", "x");
    await expect(toast(page, "Esta cuenta no tiene acceso al panel de fotógrafo.")).toBeVisible();
    expect(await storedTokens(page)).toEqual([null, null]);
  });

  for (const [name, answer, shown] of [
    [
      "a 500 with an error text",
      { status: 500, json: { error: "<b>Base de datos</b> caída" } },
      "No pudimos entrar: <b>Base de datos</b> caída",
    ],
    ["a 500 with an empty body", { status: 500, body: "" }, "No pudimos entrar: HTTP 500"],
    ["a 502 with a plain text", { status: 502, body: "Bad gateway" }, "No pudimos entrar: Bad gateway"],
  ] as const) {
    test(`${name}`, async ({ page }) => {
      await answerApi(page, "POST", "/auth/login", answer);
      await page.goto("/login");
      await signIn(page, PHOTOGRAPHER.email, PHOTOGRAPHER.password);
      // Outside text is shown as text, never as markup.
      await expect(toast(page, shown)).toBeVisible();
      await expect(page.locator(".ant-message-notice b")).toHaveCount(0);
      await expect(page).toHaveURL("/login");
    });
  }

  test("the service unreachable", async ({ page }) => {
    await page.route("**/api/auth/login", (route) => route.abort("connectionrefused"));
    await page.goto("/login");
    await signIn(page, PHOTOGRAPHER.email, PHOTOGRAPHER.password);
    await expect(toast(page, /^No pudimos entrar: .+/)).toBeVisible();
  });

  test("Enter submits and the button is busy meanwhile", async ({ page }) => {
    const api = watchApi(page);
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route("**/api/auth/login", async (route) => {
      if (route.request().method() === "POST") await held;
      await route.fallback();
    });
    await page.goto("/login");
    await page.getByPlaceholder("Email").fill(PHOTOGRAPHER.email);
    await page.getByPlaceholder("Contraseña").fill(PHOTOGRAPHER.password);
    await page.getByPlaceholder("Contraseña").press("Enter");
    const button = page.getByRole("button", { name: "Entrar" });
    await expect(button).toHaveClass(/ant-btn-loading/);
    await button.click({ force: true });
    await page.getByPlaceholder("Contraseña").press("Enter");
    release();
    await expect(page).toHaveURL("/admin/events");
    expect(api.filter((call) => call === "POST /auth/login")).toHaveLength(1);
  });
});
