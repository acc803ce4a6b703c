import { describe, expect, it } from "vitest";
import { selectedMenuKey } from "./menuSelection";

const PHOTOGRAPHER = "/admin/events";
const OPERATOR = "/events";

describe("selected menu item", () => {
  it.each<[string, string, string | undefined]>([
    // [path, home, selected key]
    ["/admin/events", PHOTOGRAPHER, "/admin/events"],
    ["/admin/events/new", PHOTOGRAPHER, "/admin/events/new"],
    ["/admin/events/settings", PHOTOGRAPHER, "/admin/events/settings"],
    ["/admin/events/ev-42", PHOTOGRAPHER, "/admin/events"],
    ["/admin/users", PHOTOGRAPHER, "/admin/users"],
    ["/admin/orders", PHOTOGRAPHER, "/admin/orders"],
    ["/admin/users", OPERATOR, "/admin/users"],
    ["/admin/orders", OPERATOR, "/admin/orders"],
    ["/events", OPERATOR, "/events"],
    ["/events/new", OPERATOR, "/events/new"],
    ["/events/settings", OPERATOR, "/events/settings"],
    ["/events/ev-42", OPERATOR, "/events"],
    // The other role's tree selects nothing.
    ["/events", PHOTOGRAPHER, undefined],
    ["/events/new", PHOTOGRAPHER, undefined],
    ["/events/settings", PHOTOGRAPHER, undefined],
    ["/admin/events", OPERATOR, undefined],
    ["/admin/events/new", OPERATOR, undefined],
    ["/admin/events/ev-42", OPERATOR, undefined],
  ])("%s for home %s → %s", (path, home, key) => {
    expect(selectedMenuKey(path, home)).toBe(key);
  });
});
