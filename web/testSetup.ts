import { afterEach } from "vitest";

const hasDom = typeof window !== "undefined";

if (hasDom) {
  // Loaded only where a DOM exists, so the pure suites start fast.
  const { cleanup, configure } = await import("@testing-library/react");
  // The kit's first render can take seconds on a busy machine; one second of waiting is not enough.
  configure({ asyncUtilTimeout: 15_000 });
  afterEach(() => {
    cleanup();
    window.localStorage.clear();
  });
}

// The kit asks for media queries, which jsdom lacks.
if (hasDom && !window.matchMedia) {
  window.matchMedia = (query: string) =>
    ({
      matches: false,
      media: query,
      onchange: null,
      addListener: () => {},
      removeListener: () => {},
      addEventListener: () => {},
      removeEventListener: () => {},
      dispatchEvent: () => false,
    }) as MediaQueryList;
}
