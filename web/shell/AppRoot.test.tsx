// @vitest-environment jsdom
import { render, screen, waitFor } from "@testing-library/react";
import { StrictMode } from "react";
import { MemoryRouter } from "react-router";
import { expect, it } from "vitest";
import { apiBaseUrl, AuthProvider, backendClient } from "../api";
import { countText } from "../format";
import { AppRoot } from "./AppRoot";
import { json, stubFetch } from "../testing/fetchStub";

it("asks the updater, restores the session and asks the quota once each under StrictMode", async () => {
  backendClient.setAuthToken(null);
  localStorage.setItem("auth_token", "tok");
  const seen = stubFetch((r) => {
    if (r.url.startsWith("ipc://")) return json(200, null);
    if (r.url.endsWith("/auth/me")) return json(200, { user: { role: "admin", email: "ana@x.es" } });
    if (r.url.includes("/events/me")) return json(200, { data: [] });
    const quota = { bypassed: false, plan: { name: "Pro" }, remaining: 1500, current: 1, planMax: 2 };
    return json(200, { ...quota, overageBlocks: 0, overageMonthlyCostCents: 0 });
  });

  render(
    <StrictMode>
      <MemoryRouter initialEntries={["/"]}>
        <AuthProvider>
          <AppRoot />
        </AuthProvider>
      </MemoryRouter>
    </StrictMode>,
  );

  // The events feature is a script of its own; fetching it in this suite can take a while.
  expect(await screen.findByText(`${countText(1500)} fotos`, {}, { timeout: 15_000 })).toBeTruthy();
  expect(screen.getByText("ana@x.es")).toBeTruthy();
  // The screen comes with the events feature's own script.
  await waitFor(() => expect(document.querySelector('[data-screen="events"]')).not.toBeNull(), { timeout: 15_000 });
  // The events list loads on its own; what the frame asks is each asked once.
  const frameCalls = seen
    .map((r) => (r.url.startsWith("ipc://") ? r.url : r.url.slice(apiBaseUrl.length)))
    .filter((call) => !call.startsWith("/events/me"));
  expect(frameCalls).toEqual(["ipc://localhost/plugin%3Aupdater%7Ccheck", "/auth/me", "/plans/quota/me"]);
});
