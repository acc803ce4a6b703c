import { describe, expect, it } from "vitest";
import { eventsListPath } from "./eventsQuery";

describe("events list request", () => {
  it.each([
    ["admin", { search: "" }, "/events/me?pageSize=100"],
    ["superuser", { search: "" }, "/events/admin/list?pageSize=100"],
    ["customer", { search: "" }, "/events/me?pageSize=100"],
    [
      "admin",
      { search: "Maratón 10K", status: "published" },
      "/events/me?search=Marat%C3%B3n+10K&status=published&pageSize=100",
    ],
    ["admin", { search: "  " }, "/events/me?search=++&pageSize=100"],
    ["admin", { search: "a&b=c" }, "/events/me?search=a%26b%3Dc&pageSize=100"],
    ["superuser", { search: "", status: "archived" }, "/events/admin/list?status=archived&pageSize=100"],
  ])("%s %j → %s", (role, filter, path) => {
    expect(eventsListPath(role, filter)).toBe(path);
  });
});
