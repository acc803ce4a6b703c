import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { sessionApi } from "./api";
import { setSessionToken } from "./backendClient";
import type { SessionUser } from "./records";
import { refusalText } from "./refusalText";
import { isPanelRole } from "./roles";
import { AUTH_TOKEN_KEY, REFRESH_TOKEN_KEY, readStored, writeStored } from "./tokenStorage";

export interface SessionValue {
  user: SessionUser | null;
  /** True until the stored session has been restored or given up. */
  loading: boolean;
  /** Why a stored session was refused at start-up; shown once by the sign-in page. */
  sessionNotice: string | null;
  clearSessionNotice: () => void;
  login: (email: string, password: string) => Promise<SessionUser>;
  logout: () => Promise<void>;
}

const SessionContext = createContext<SessionValue | null>(null);

export function AuthProvider({ children }: { children: ReactNode }) {
  const [user, setUser] = useState<SessionUser | null>(null);
  const [loading, setLoading] = useState(true);
  const [sessionNotice, setSessionNotice] = useState<string | null>(null);
  const restoreStarted = useRef(false);
  // A sign-in or sign-out made while the restore waits is newer than whatever the restore hears.
  const sessionChanged = useRef(false);

  useEffect(() => {
    // Once per page load, also when StrictMode mounts effects twice.
    if (restoreStarted.current) return;
    restoreStarted.current = true;
    void (async () => {
      try {
        const stored = readStored(AUTH_TOKEN_KEY);
        if (!stored) return;
        setSessionToken(stored);
        try {
          const restored = (await sessionApi.me()).user;
          if (sessionChanged.current) return;
          if (isPanelRole(restored.role)) {
            setUser(restored);
          } else {
            setSessionToken(null);
            writeStored(REFRESH_TOKEN_KEY, null);
            setSessionNotice(refusalText(restored.role));
          }
        } catch {
          if (sessionChanged.current) return;
          // An expired or refused token ends signed out, without a word.
          setSessionToken(null);
        }
      } finally {
        setLoading(false);
      }
    })();
  }, []);

  const login = useCallback(async (email: string, password: string) => {
    const answer = await sessionApi.login(email, password);
    sessionChanged.current = true;
    setSessionToken(answer.accessToken);
    if (answer.refreshToken) writeStored(REFRESH_TOKEN_KEY, answer.refreshToken);
    setUser(answer.user);
    return answer.user;
  }, []);

  const logout = useCallback(async () => {
    sessionChanged.current = true;
    try {
      await sessionApi.logout();
    } catch {
      // The local session is cleared even when the service cannot be reached.
    }
    setSessionToken(null);
    writeStored(REFRESH_TOKEN_KEY, null);
    setUser(null);
    setSessionNotice(null);
  }, []);

  const clearSessionNotice = useCallback(() => setSessionNotice(null), []);

  const value = useMemo<SessionValue>(
    () => ({ user, loading, sessionNotice, clearSessionNotice, login, logout }),
    [user, loading, sessionNotice, clearSessionNotice, login, logout],
  );
  return <SessionContext.Provider value={value}>{children}</SessionContext.Provider>;
}

export function useAuth(): SessionValue {
  const value = useContext(SessionContext);
  if (!value) throw new Error("useAuth must be used within AuthProvider");
  return value;
}
