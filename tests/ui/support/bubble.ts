import type { Locator } from "@playwright/test";

/**
 * Presses one of a confirmation bubble's buttons with the keyboard. A pointer click checks what it hits only at the
 * press: when the bubble moves before the release (a retried click scrolls the page and the bubble flips to the other
 * side of its button), the release lands beside the button, nothing happens, and the click still reports success.
 * A double click on purpose still goes through the pointer.
 */
export async function pressInBubble(bubble: Locator, name: string): Promise<void> {
  await bubble.getByRole("button", { name, exact: true }).press("Enter");
}
