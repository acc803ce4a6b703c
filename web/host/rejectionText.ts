/** The text of a failed host call: the host rejects with its own text; anything else is told as it prints. */
export function rejectionText(rejection: unknown): string {
  return typeof rejection === "string" ? rejection : rejection instanceof Error ? rejection.message : String(rejection);
}
