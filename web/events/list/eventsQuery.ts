/** Filters of the events list: the search text as typed (untrimmed) and one status or none. */
export interface EventsFilter {
  search: string;
  status?: string;
}

/**
 * The list request: the operator's endpoint lists every photographer's events. Keys in the order search, status,
 * pageSize, form-encoded (a blank travels as "+"); only the first 100 events are ever asked for.
 */
export function eventsListPath(role: string, filter: EventsFilter): string {
  const query = new URLSearchParams();
  if (filter.search !== "") query.set("search", filter.search);
  if (filter.status) query.set("status", filter.status);
  query.set("pageSize", "100");
  return `${role === "superuser" ? "/events/admin/list" : "/events/me"}?${query.toString()}`;
}
