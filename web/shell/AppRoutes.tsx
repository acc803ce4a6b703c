import { Route, Routes } from "react-router";
import { AppLayout } from "./AppLayout";
import { HomeRedirect, RequireAuth } from "./guards";
import { lazyScreen } from "./lazyScreen";
import { LoginPage } from "./LoginPage";

const loadEvents = () => import("../events");
const loadAdmin = () => import("../admin");

const EventsPage = lazyScreen(loadEvents, "EventsPage");
const NewEventPage = lazyScreen(loadEvents, "NewEventPage");
const SettingsPage = lazyScreen(loadEvents, "SettingsPage");
const EventDetailPage = lazyScreen(loadEvents, "EventDetailPage");
const CustomersPage = lazyScreen(loadAdmin, "CustomersPage");
const OrdersPage = lazyScreen(loadAdmin, "OrdersPage");

// Shared by the photographer's tree "/admin/events" and the operator's "/events".
// The fixed children take precedence over ":id".
const eventRoutes = (
  <>
    <Route index element={<EventsPage />} />
    <Route path="new" element={<NewEventPage />} />
    <Route path="settings" element={<SettingsPage />} />
    <Route path=":id" element={<EventDetailPage />} />
  </>
);

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/login" element={<LoginPage />} />
      <Route
        element={
          <RequireAuth>
            <AppLayout />
          </RequireAuth>
        }
      >
        <Route path="/admin/events">{eventRoutes}</Route>
        <Route path="/events">{eventRoutes}</Route>
        <Route path="/admin/users">
          <Route index element={<CustomersPage />} />
        </Route>
        <Route path="/admin/orders">
          <Route index element={<OrdersPage />} />
        </Route>
      </Route>
      <Route path="*" element={<HomeRedirect />} />
    </Routes>
  );
}
