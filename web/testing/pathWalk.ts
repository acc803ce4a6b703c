// The walk over a feature's request paths: every identifier a builder takes is tried with texts that would leave
// their segment if they were inserted as they are.
import { expect, it } from "vitest";

/** Each would reach another route, or cut the path short, if inserted unencoded. */
export const ESCAPING_IDS = ["../x", "a/b", "?q", "#f"] as const;

const BASE = "https://api.test/api";

/** Builds a path with every identifier set to `id`. */
export type PathCall = (id: string) => string;

/**
 * Checks that each builder of `builders` (all of them, named in `calls`; "no id" for one that takes none) keeps each
 * escaping id inside its segment: the path is the one a plain id gives with that id encoded in its place, and the
 * address parser leaves it as it is.
 */
export function walkPathBuilders(builders: Record<string, unknown>, calls: Record<string, PathCall | "no id">) {
  it("has a call for every path builder", () => {
    expect(Object.keys(calls).sort()).toEqual(Object.keys(builders).sort());
  });

  const walked = Object.entries(calls).filter((entry): entry is [string, PathCall] => entry[1] !== "no id");
  it.each(walked.flatMap(([name, call]) => ESCAPING_IDS.map((id) => [name, id, call] as const)))(
    "%s keeps %j in its segment",
    (_name, id, call) => {
      const plain = call("ID");
      const path = call(id);
      expect(path).toBe(plain.split("ID").join(encodeURIComponent(id)));
      const url = new URL(BASE + path);
      expect(url.pathname + url.search + url.hash).toBe(`/api${path}`);
      expect(url.hash).toBe("");
    },
  );
}
