// Typed calls of the session and the shell; no component holds a path of the service.
import { api } from "./backendClient";
import { loginResponseSchema, meResponseSchema, ownQuotaSchema } from "./records";

export const sessionApi = {
  me: () => api.get("/auth/me", { answer: meResponseSchema }),
  login: (email: string, password: string) =>
    api.post("/auth/login", { email, password }, { answer: loginResponseSchema }),
  logout: () => api.post("/auth/logout"),
};

/** The signed-in photographer's quota, for the header's badge. */
export const fetchOwnQuota = () => api.get("/plans/quota/me", { answer: ownQuotaSchema });
