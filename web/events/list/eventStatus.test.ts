import { describe, expect, it } from "vitest";
import { eventStatusTag } from "./eventStatus";

describe("status tag", () => {
  it.each([
    ["processing", "blue", "Procesando"],
    ["ready", "green", "Listo"],
    ["published", "green", "Publicado"],
    ["archived", "default", "Archivado"],
    ["purged", "default", "purged"],
    ["toString", "default", "toString"],
    ["", "default", ""],
  ])("%j → %s %j", (status, color, label) => {
    expect(eventStatusTag(status)).toEqual({ color, label });
  });
});
