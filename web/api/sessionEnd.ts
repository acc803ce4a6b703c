import { loadPage } from "./pageLoad";

const holders = new Set<symbol>();
const listeners = new Set<() => void>();
let signInWaiting = false;

/**
 * Keeps the page where it is when the session ends, until the returned release is called: work
 * the user must see end (an upload batch) would otherwise vanish with the page. A session that
 * ended meanwhile takes the page to sign-in on the last release.
 */
export function holdSignInPage(): () => void {
  const holder = Symbol("sign-in held");
  holders.add(holder);
  return () => {
    if (!holders.delete(holder) || holders.size > 0 || !signInWaiting) return;
    signInWaiting = false;
    loadPage("/login");
  };
}

/** Calls `listener` when the session could not be renewed. Answers a function that stops the calls. */
export function onSessionEnd(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The session could not be renewed: tell the listeners, and go to sign-in unless the page is held. */
export function endSession(): void {
  for (const listener of [...listeners]) listener();
  if (holders.size > 0) signInWaiting = true;
  else loadPage("/login");
}
