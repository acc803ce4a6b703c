import type { Page, Route } from "@playwright/test";
import { backendUrl, pageUrl } from "./fixtures";

const cors = () => ({
  "Access-Control-Allow-Origin": pageUrl(),
  "Access-Control-Allow-Credentials": "true",
  "Access-Control-Allow-Headers": "Authorization, Content-Type",
  "Access-Control-Allow-Methods": "GET, POST, PUT, PATCH, DELETE",
});

export type ApiAnswer = { status: number; json?: unknown } | "pass";

/**
 * Takes over one back-end path for this page: each request waits until the test answers it,
 * with a status and body of its own or by letting it through to the fake back end.
 */
export async function holdApi(page: Page, method: string, path: string) {
  const waiting: Array<(answer: ApiAnswer) => void> = [];
  let arrivals = 0;
  await page.route(`${backendUrl()}/api${path}`, async (route: Route) => {
    const request = route.request();
    if (request.method() === "OPTIONS") return route.fulfill({ status: 204, headers: cors() });
    if (request.method() !== method) return route.fallback();
    arrivals += 1;
    const answer = await new Promise<ApiAnswer>((resolve) => waiting.push(resolve));
    if (answer === "pass") return route.fallback();
    return route.fulfill({
      status: answer.status,
      headers: { ...cors(), "Content-Type": "application/json" },
      body: JSON.stringify(answer.json ?? null),
    });
  });
  return {
    /** Requests received so far, answered or not. */
    arrivals: () => arrivals,
    waiting: () => waiting.length,
    /** Answers the oldest request still waiting. */
    answer(answer: ApiAnswer = "pass") {
      const next = waiting.shift();
      if (!next) throw new Error(`no ${method} ${path} is waiting`);
      next(answer);
    },
  };
}
