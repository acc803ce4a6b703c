import { describe, expect, it } from "vitest";
import { homePathForRole, isPanelRole } from "./roles";

describe("roles", () => {
  it.each<[unknown, string, boolean]>([
    ["admin", "/admin/events", true],
    ["superuser", "/events", true],
    ["customer", "/events", false],
    ["Admin", "/events", false],
    [undefined, "/events", false],
  ])("%s", (role, home, panel) => {
    expect(homePathForRole(role)).toBe(home);
    expect(isPanelRole(role)).toBe(panel);
  });
});
