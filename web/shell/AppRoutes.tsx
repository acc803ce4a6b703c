import { Route, Routes } from "react-router";
import { AppLayout } from "./AppLayout";
import { HomeRedirect, RequireAuth } from "./guards";
import { lazyScreen } from "./lazyScreen";
import { LoginPage } from "./LoginPage";
import { RouteErrorBoundary } from "./RouteErrorBoundary";

const loadEvents = () => import("../events");
const loadAdmin = () => import("../admin");

const EventsPage = lazyScreen(loadEvents, "EventsPage");
const NewEventPage = lazyScreen(loadEvents, "NewEventPage");
const SettingsPage = lazyScreen(loadEvents, "SettingsPage");
const EventDetailPage = lazyScreen(loadEvents, "EventDetailPage");
const CustomersPage = lazyScreen(loadAdmin, "CustomersPage");
const OrdersPage = lazyScreen(loadAdmin, "OrdersPage");

// Every path matches with its case: "/ADMIN/USERS" is no route and goes home.

// Shared by the photographer's tree "/admin/events" and the operator's "/events".
// The fixed children take precedence over ":id".
const eventRoutes = (
  <>
    <Route index element={<EventsPage />} />
    <Route caseSensitive path="new" element={<NewEventPage />} />
    <Route caseSensitive path="settings" element={<SettingsPage />} />
    <Route path=":id" element={<EventDetailPage />} />
  </>
);

export function AppRoutes() {
  return (
    <Routes>
      <Route
        caseSensitive
        path="/login"
        element={
          <RouteErrorBoundary>
            <LoginPage />
          </RouteErrorBoundary>
        }
      />
      <Route
        element={
          <RequireAuth>
            <AppLayout />
          </RequireAuth>
        }
      >
        <Route caseSensitive path="/admin/events">
          {eventRoutes}
        </Route>
        <Route caseSensitive path="/events">
          {eventRoutes}
        </Route>
        <Route caseSensitive path="/admin/users">
          <Route index element={<CustomersPage />} />
        </Route>
        <Route caseSensitive path="/admin/orders">
          <Route index element={<OrdersPage />} />
        </Route>
      </Route>
      <Route path="*" element={<HomeRedirect />} />
    </Routes>
  );
}
