import { useCallback, useEffect, useRef } from "react";

/**
 * For an action that opens another page when it ends: call the result when the action starts, and the function it
 * gives when the action ends. It answers whether the user is still on the page that started it; one who has gone
 * elsewhere meanwhile must not be pulled back. The address is read from the window, which changes at once, while the
 * screen of a page being left stays mounted until the next one is drawn.
 */
export function useStillHere(): () => () => boolean {
  const mounted = useRef(false);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  return useCallback(() => {
    const address = window.location.href;
    return () => mounted.current && window.location.href === address;
  }, []);
}
