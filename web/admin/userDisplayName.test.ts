import { expect, it } from "vitest";
import { userDisplayName, type NamedPerson } from "./userDisplayName";

it.each<[string, NamedPerson, string]>([
  ["both names", { firstName: "Ana", lastName: "Pérez", email: "ana@x.test" }, "Ana Pérez"],
  ["first name only", { firstName: "Ana", lastName: "", email: "ana@x.test" }, "Ana"],
  ["last name only", { firstName: null, lastName: "Pérez", email: "ana@x.test" }, "Pérez"],
  ["no names", { firstName: "", lastName: "", email: "ana@x.test" }, "ana@x.test"],
  ["names missing", { email: "ana@x.test" }, "ana@x.test"],
  ["blanks around", { firstName: "  Ana", lastName: "Pérez  ", email: "ana@x.test" }, "Ana Pérez"],
  ["blank names only", { firstName: "  ", lastName: " ", email: "ana@x.test" }, "ana@x.test"],
  ["nothing at all", {}, ""],
])("%s", (_case, person, shown) => {
  expect(userDisplayName(person)).toBe(shown);
});
