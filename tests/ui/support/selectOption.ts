import { expect, type Locator, type Page } from "@playwright/test";
import { scaled } from "../../waits";

/** Picks an option of one of the kit's selects; its list may still be moving into place on the first try. */
export async function selectOption(page: Page, select: Locator, option: string): Promise<void> {
  const options = page.locator(".ant-select-dropdown:visible .ant-select-item-option");
  await expect(async () => {
    if ((await options.count()) === 0) await select.click();
    await options.filter({ hasText: option }).click({ timeout: scaled(2_000) });
    await expect(select).toContainText(option, { timeout: scaled(1_000) });
  }).toPass();
}
