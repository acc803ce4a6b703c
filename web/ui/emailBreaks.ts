/**
 * An e-mail address cut into the pieces between which a line may break: after each "@" and each ".", nowhere else.
 * "ana.gil@x.es" gives ["ana.", "gil@", "x.", "es"].
 */
export function emailBreaks(email: string): string[] {
  return email.split(/(?<=[@.])/).filter((piece) => piece !== "");
}
