import type { ReactNode } from "react";
import { Navigate } from "react-router";
import { homePathForRole, isPanelRole, useAuth } from "../api";

/** Shows its content to a signed-in panel user; anyone else goes to the sign-in page. */
export function RequireAuth({ children }: { children: ReactNode }) {
  const { user, loading } = useAuth();
  if (loading) return null;
  if (!user || !isPanelRole(user.role)) return <Navigate to="/login" replace />;
  return children;
}

/** Sends any path that is no route to the home of the signed-in user's role. */
export function HomeRedirect() {
  const { user, loading } = useAuth();
  if (loading) return null;
  if (!user || !isPanelRole(user.role)) return <Navigate to="/login" replace />;
  return <Navigate to={homePathForRole(user.role)} replace />;
}
