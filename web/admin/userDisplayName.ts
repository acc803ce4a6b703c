import { clipText } from "../format";

/** The name fields of an account or of an order's buyer. */
export interface NamedPerson {
  firstName?: string | null;
  lastName?: string | null;
  email?: string | null;
}

/** First and last name, leaving out an empty one; the e-mail when no name is left; clipped as drawn. */
export function userDisplayName(person: NamedPerson): string {
  const name = [person.firstName, person.lastName].filter(Boolean).join(" ").trim();
  return clipText(name || (person.email ?? ""));
}
