import type { Browser } from "./app";
import { scaled } from "../../waits";

// The back-end stand-in of the desktop suites (tests/desktop/globalSetup.ts), its seeded accounts, and the page's
// sign-in form filled with one of them.
export const BACKEND = "http://127.0.0.1:8787";

export interface Account {
  email: string;
  password: string;
}

export const OPERATOR: Account = { email: "operador@brisalen.test", password: "Operador-Demo-2025" };
export const PHOTOGRAPHER: Account = { email: "fotografo@brisalen.test", password: "Fotografo-Demo-2025" };

/** A GET of the back end as the account, beside the page: to check what the page stored. */
export async function readAs<T = unknown>(account: Account, path: string): Promise<T> {
  const login = await fetch(`${BACKEND}/api/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(account),
  });
  const { accessToken } = (await login.json()) as { accessToken: string };
  return (await (
    await fetch(`${BACKEND}/api${path}`, { headers: { Authorization: `Bearer ${accessToken}` } })
  ).json()) as T;
}

/** Fills the sign-in page that is shown and waits for the account's home. */
export async function signIn(browser: Browser, account: Account, home: string): Promise<void> {
  await browser.$('input[placeholder="Email"]').setValue(account.email);
  await browser.$('input[placeholder="Contraseña"]').setValue(account.password);
  await browser.$('button[type="submit"]').click();
  await browser.waitUntil(async () => (await browser.getUrl()) === `app://localhost${home}`, {
    timeout: scaled(20_000),
  });
}
