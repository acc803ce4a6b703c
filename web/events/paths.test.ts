import { expect, it } from "vitest";
import { ESCAPING_IDS, walkPathBuilders } from "../testing/pathWalk";
import { eventPaths } from "./paths";

walkPathBuilders(eventPaths, {
  // Its search text travels as one form-encoded value (below).
  list: "no id",
  detail: eventPaths.detail,
  event: eventPaths.event,
  cover: eventPaths.cover,
  publish: eventPaths.publish,
  archive: eventPaths.archive,
  discardRecognition: eventPaths.discardRecognition,
  retryRecognition: eventPaths.retryRecognition,
  bibConfig: eventPaths.bibConfig,
  albumsOf: eventPaths.albumsOf,
  album: eventPaths.album,
  pricingRule: eventPaths.pricingRule,
});

it.each(ESCAPING_IDS)("sends the search text %j as one value of the list's query", (search) => {
  const url = new URL(`https://api.test/api${eventPaths.list("superuser", { search, status: "ready" })}`);
  expect(url.pathname).toBe("/api/events/admin/list");
  expect([...url.searchParams]).toEqual([
    ["search", search],
    ["status", "ready"],
    ["pageSize", "100"],
  ]);
});
