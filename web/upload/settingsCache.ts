/**
 * One answer shared by every caller of the page. A failure is not kept, so the next caller
 * asks again; `clear` forgets the answer (another account signs in), and an answer still on
 * its way then serves only the callers that were already waiting for it.
 */
export function createSettingsCache<T>(load: () => Promise<T>) {
  let slot: Promise<T | undefined> | null = null;
  return {
    get(): Promise<T | undefined> {
      if (slot) return slot;
      const attempt: Promise<T | undefined> = load().catch(() => {
        if (slot === attempt) slot = null;
        return undefined;
      });
      slot = attempt;
      return attempt;
    },
    clear(): void {
      slot = null;
    },
  };
}
