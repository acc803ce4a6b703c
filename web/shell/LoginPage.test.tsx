// @vitest-environment jsdom
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { message } from "antd";
import { StrictMode } from "react";
import { MemoryRouter, Route, Routes, useLocation, useNavigationType } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { apiBaseUrl, AuthProvider, backendClient } from "../api";
import { LoginPage } from "./LoginPage";
import { json, stubFetch, type FetchHandler, type SeenRequest } from "../testing/fetchStub";

function Where() {
  return (
    <div data-testid="where" data-navigation={useNavigationType()}>
      {useLocation().pathname}
    </div>
  );
}

function showLogin(handler: FetchHandler) {
  const seen = stubFetch(handler);
  render(
    <StrictMode>
      <MemoryRouter initialEntries={["/login"]}>
        <AuthProvider>
          <Routes>
            <Route path="/login" element={<LoginPage />} />
            <Route path="*" element={<Where />} />
          </Routes>
        </AuthProvider>
      </MemoryRouter>
    </StrictMode>,
  );
  return seen;
}

const paths = (seen: SeenRequest[]) => seen.map((r) => r.url.slice(apiBaseUrl.length));

async function signIn(email: string, password: string) {
  const user = userEvent.setup({ delay: null });
  await user.type(screen.getByPlaceholderText("Email"), email);
  await user.type(screen.getByPlaceholderText("Contraseña"), password);
  await user.click(screen.getByRole("button", { name: "Entrar" }));
}

const toasts = () => ({
  success: vi.spyOn(message, "success").mockImplementation(() => (() => {}) as never),
  error: vi.spyOn(message, "error").mockImplementation(() => (() => {}) as never),
  warning: vi.spyOn(message, "warning").mockImplementation(() => (() => {}) as never),
});

beforeEach(() => backendClient.setAuthToken(null));

describe("LoginPage", () => {
  it("welcomes a photographer and goes to the role's home as a new history entry", async () => {
    const shown = toasts();
    showLogin(() => json(200, { accessToken: "a", user: { role: "admin", email: "ana@x.es" } }));
    await signIn("ana@x.es", "pw");
    await waitFor(() => expect(screen.getByTestId("where").textContent).toBe("/admin/events"));
    expect(screen.getByTestId("where").dataset.navigation).toBe("PUSH");
    expect(shown.success).toHaveBeenCalledExactlyOnceWith("¡Bienvenido!");
  });

  it.each([
    [
      "customer",
      "Esta cuenta es de comprador. El panel es para fotógrafos: activa una suscripción en brisalen.com/precios para vender tus fotos.",
    ],
    ["editor", "Esta cuenta no tiene acceso al panel de fotógrafo."],
  ])("refuses a %s for 8 seconds and signs out", async (role, text) => {
    const shown = toasts();
    const seen = showLogin((r) =>
      r.url.endsWith("/auth/login")
        ? json(200, { accessToken: "a", refreshToken: "r", user: { role, email: "c@x.es" } })
        : json(200, {}),
    );
    await signIn("c@x.es", "pw");
    await waitFor(() => expect(shown.error).toHaveBeenCalledExactlyOnceWith(text, 8));
    expect(paths(seen)).toEqual(["/auth/login", "/auth/logout"]);
    expect(localStorage.getItem("auth_token")).toBeNull();
    expect(localStorage.getItem("refresh_token")).toBeNull();
    expect(screen.getByRole("button", { name: "Entrar" })).toBeTruthy();
  });

  it("shows a refused stored session once, as an 8-second warning", async () => {
    localStorage.setItem("auth_token", "tok");
    const shown = toasts();
    showLogin(() => json(200, { user: { role: "customer", email: "c@x.es" } }));
    await waitFor(() => expect(shown.warning).toHaveBeenCalled());
    await new Promise((r) => setTimeout(r, 50));
    expect(shown.warning).toHaveBeenCalledExactlyOnceWith(expect.stringMatching(/^Esta cuenta es de comprador\./), 8);
  });

  it("shows both required messages and sends nothing for empty fields", async () => {
    const seen = showLogin(() => json(500, {}));
    await userEvent.setup({ delay: null }).click(screen.getByRole("button", { name: "Entrar" }));
    expect(await screen.findByText("Ingresa tu email")).toBeTruthy();
    expect(await screen.findByText("Ingresa tu contraseña")).toBeTruthy();
    expect(seen).toEqual([]);
  });

  it("passes blanks on to the service", async () => {
    const shown = toasts();
    const seen = showLogin(() => json(401, { error: "Invalid credentials" }));
    const user = userEvent.setup({ delay: null });
    await user.type(screen.getByPlaceholderText("Contraseña"), "   ");
    await user.type(screen.getByPlaceholderText("Email"), "a@x.es{Enter}");
    await waitFor(() => expect(shown.error).toHaveBeenCalledExactlyOnceWith("Email o contraseña incorrectos"));
    expect(paths(seen)).toEqual(["/auth/login"]);
    expect(seen[0].body).toBe('{"email":"a@x.es","password":"   "}');
  });
});
