import { Route, Routes } from "react-router";
import { AppLayout } from "./AppLayout";
import { HomeRedirect, RequireAuth } from "./guards";
import { LoginPage } from "./LoginPage";

/** Holds the content area of a screen that is not part of this build yet. */
function PendingScreen({ name }: { name: string }) {
  return <div data-screen={name} />;
}

// Shared by the photographer's tree "/admin/events" and the operator's "/events".
// The fixed children take precedence over ":id".
const eventRoutes = (
  <>
    <Route index element={<PendingScreen name="events" />} />
    <Route path="new" element={<PendingScreen name="new-event" />} />
    <Route path="settings" element={<PendingScreen name="settings" />} />
    <Route path=":id" element={<PendingScreen name="event" />} />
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
          <Route index element={<PendingScreen name="customers" />} />
        </Route>
        <Route path="/admin/orders">
          <Route index element={<PendingScreen name="orders" />} />
        </Route>
      </Route>
      <Route path="*" element={<HomeRedirect />} />
    </Routes>
  );
}
