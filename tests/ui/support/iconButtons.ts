import type { Locator } from "@playwright/test";
import { expect } from "./fixtures";

/**
 * A button that shows only an icon: assistive technology reads its name, and a person resting the pointer on it reads
 * the same name in a tooltip.
 */
export async function expectNamedIconButton(button: Locator, name: string): Promise<void> {
  await expect(button).toHaveAccessibleName(name);
  await expect(button).toHaveText("");
  await button.hover();
  await expect(button.page().getByRole("tooltip").filter({ hasText: name })).toBeVisible();
  // Moved away, so the next button's tooltip is the only one.
  await button.page().mouse.move(0, 0);
  await expect(button.page().getByRole("tooltip").filter({ hasText: name })).toBeHidden();
}
