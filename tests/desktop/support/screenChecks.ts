import { measureScreen, type ScreenFaults } from "../../support/screenFaults";
import type { Browser } from "./app";

export async function screenFaults(browser: Browser): Promise<ScreenFaults> {
  return browser.execute(measureScreen) as Promise<ScreenFaults>;
}
