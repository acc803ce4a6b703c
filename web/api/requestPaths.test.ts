import { expect, it } from "vitest";
import { apiPath, hasDotSegment } from "./requestPaths";

it.each<[string, string]>([
  ["../users", "/events/admin/..%2Fusers"],
  ["a/b", "/events/admin/a%2Fb"],
  ["?q", "/events/admin/%3Fq"],
  ["#f", "/events/admin/%23f"],
  ["%2e%2e", "/events/admin/%252e%252e"],
  ["Maratón 10K", "/events/admin/Marat%C3%B3n%2010K"],
])("apiPath encodes %j as one segment", (id, path) => {
  expect(apiPath`/events/admin/${id}`).toBe(path);
});

it("encodes query values as values", () => {
  expect(apiPath`/photos/album/${"a&b=c"}/admin?page=${2}&pageSize=${100}`).toBe(
    "/photos/album/a%26b%3Dc/admin?page=2&pageSize=100",
  );
});

it.each<[string, boolean]>([
  ["/events/admin/..", true],
  ["/events/./x", true],
  ["/events/%2E%2e/x", true],
  ["/events/.%2e", true],
  ["/orders/../complete?page=1", true],
  ["/events/..%2Fusers", false],
  ["/events/admin/list?search=..", false],
  ["/events/...", false],
  ["/events/.hidden", false],
])("%s has a dot segment: %s", (path, dotted) => {
  expect(hasDotSegment(path)).toBe(dotted);
});
