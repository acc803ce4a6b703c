import { expect, it } from "vitest";
import { rejectionText } from "./rejectionText";

it.each<[string, unknown, string]>([
  ["the host's own text", "No such file or directory: /fotos/a.jpg", "No such file or directory: /fotos/a.jpg"],
  ["an empty text", "", ""],
  ["an error of the page", new TypeError("Failed to fetch"), "Failed to fetch"],
  ["anything else", 42, "42"],
  ["nothing", undefined, "undefined"],
])("%s", (_case, rejection, text) => {
  expect(rejectionText(rejection)).toBe(text);
});
