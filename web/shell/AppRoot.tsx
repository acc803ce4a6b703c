import { App, ConfigProvider } from "antd";
import { useEffect, useRef } from "react";
import { AppRoutes } from "./AppRoutes";
import { appTheme } from "./brandTokens";
import { kitLocale } from "./kitLocale";
import { checkForUpdates } from "./updateCheck";

export function AppRoot() {
  const checkStarted = useRef(false);

  useEffect(() => {
    // Once per page load, not awaited; StrictMode mounts effects twice.
    if (checkStarted.current) return;
    checkStarted.current = true;
    void checkForUpdates();
  }, []);

  return (
    <ConfigProvider theme={appTheme} locale={kitLocale}>
      <App>
        <AppRoutes />
      </App>
    </ConfigProvider>
  );
}
