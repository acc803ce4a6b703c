import type { Page } from "@playwright/test";
import { measureScreen } from "../../support/screenFaults";
import { expect } from "./fixtures";

/**
 * Once what slides in has come to rest, the screen holds in its window: no wider than the window, no word broken inside
 * itself, and every dialog's and drawer's buttons in sight. Endless animations (a spinner, an active bar) never settle
 * and are left out of the wait.
 */
export async function expectFitsWindow(page: Page, screen: string): Promise<void> {
  await expect
    .poll(() =>
      page.evaluate(() => document.getAnimations().filter((a) => a.effect?.getTiming().iterations !== Infinity).length),
    )
    .toBe(0);
  expect({ screen, ...(await page.evaluate(measureScreen)) }).toEqual({
    screen,
    tooWide: null,
    brokenWords: [],
    breakableBoxes: [],
    offScreen: [],
  });
}
