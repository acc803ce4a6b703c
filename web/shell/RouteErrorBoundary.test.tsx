// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { Link, MemoryRouter, Outlet, Route, Routes } from "react-router";
import { AuthProvider, backendClient, useAuth } from "../api";
import { json, stubFetch } from "../testing/fetchStub";
import { RouteErrorBoundary } from "./RouteErrorBoundary";

const FAILURE = "Algo salió mal al mostrar esta página.";
let broken = true;
const drawn = vi.fn();

function FragilePage() {
  drawn();
  if (broken) throw new Error("cannot draw");
  return <p>Página frágil</p>;
}

function Frame() {
  const { user } = useAuth();
  return (
    <div>
      <nav>
        <span>{user?.email}</span>
        <Link to="/admin/orders">Pedidos</Link>
        <Link to="/admin/users">Clientes</Link>
      </nav>
      <RouteErrorBoundary>
        <Outlet />
      </RouteErrorBoundary>
    </div>
  );
}

async function open(role: string, path: string) {
  localStorage.setItem("auth_token", "tok");
  backendClient.setAuthToken(null);
  stubFetch(() => json(200, { user: { role, email: "ana@x.es" } }));
  render(
    <MemoryRouter initialEntries={[path]}>
      <AuthProvider>
        <Routes>
          <Route element={<Frame />}>
            <Route path="/admin/orders" element={<FragilePage />} />
            <Route path="/admin/users" element={<p>Clientes en orden</p>} />
            <Route path="/admin/events" element={<p>Inicio del fotógrafo</p>} />
            <Route path="/events" element={<p>Inicio del operador</p>} />
          </Route>
        </Routes>
      </AuthProvider>
    </MemoryRouter>,
  );
  await screen.findByText(FAILURE);
  await screen.findByText("ana@x.es");
}

describe("a page that throws while drawing", () => {
  beforeEach(() => {
    broken = true;
    drawn.mockClear();
    // React reports every caught drawing error on the console.
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    localStorage.clear();
  });

  it("shows the failure in its place and leaves the frame around it", async () => {
    await open("admin", "/admin/orders");
    expect(screen.getByRole("alert").textContent).toContain(FAILURE);
    expect(screen.getByRole("link", { name: "Clientes" })).toBeTruthy();
  });

  it("draws the page again on Reintentar, failing again while it still throws", async () => {
    await open("admin", "/admin/orders");
    const before = drawn.mock.calls.length;
    fireEvent.click(screen.getByRole("button", { name: "Reintentar" }));
    expect(await screen.findByText(FAILURE)).toBeTruthy();
    expect(drawn.mock.calls.length).toBeGreaterThan(before);

    broken = false;
    fireEvent.click(screen.getByRole("button", { name: "Reintentar" }));
    expect(await screen.findByText("Página frágil")).toBeTruthy();
    expect(screen.queryByText(FAILURE)).toBeNull();
  });

  it("is cleared by a navigation to another route, and comes back with the page", async () => {
    await open("admin", "/admin/orders");
    fireEvent.click(screen.getByRole("link", { name: "Clientes" }));
    expect(await screen.findByText("Clientes en orden")).toBeTruthy();
    expect(screen.queryByText(FAILURE)).toBeNull();

    fireEvent.click(screen.getByRole("link", { name: "Pedidos" }));
    expect(await screen.findByText(FAILURE)).toBeTruthy();
    broken = false;
    fireEvent.click(screen.getByRole("link", { name: "Pedidos" }));
    expect(await screen.findByText("Página frágil")).toBeTruthy();
  });

  it.each([
    ["admin", "Inicio del fotógrafo"],
    ["superuser", "Inicio del operador"],
  ])("sends the %s home on Ir al inicio", async (role, home) => {
    await open(role, "/admin/orders");
    fireEvent.click(screen.getByRole("button", { name: "Ir al inicio" }));
    expect(await screen.findByText(home)).toBeTruthy();
    expect(screen.queryByText(FAILURE)).toBeNull();
  });
});
