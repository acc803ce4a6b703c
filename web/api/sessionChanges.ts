const listeners = new Set<() => void>();

/**
 * Calls `listener` whenever the page's session token is set or cleared (sign-in, sign-out,
 * a refused restore), so a page-wide cache of one account's data can forget it.
 * Answers a function that stops the calls.
 */
export function onSessionChange(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function announceSessionChange(): void {
  for (const listener of listeners) listener();
}
