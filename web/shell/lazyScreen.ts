import { lazy, type ComponentType } from "react";

/**
 * A screen of a feature, fetched with the feature's script on its first visit, so the
 * script that the sign-in page needs does not grow with the screens.
 */
export function lazyScreen<Name extends string>(loadFeature: () => Promise<Record<Name, ComponentType>>, name: Name) {
  return lazy(async () => ({ default: (await loadFeature())[name] }));
}
