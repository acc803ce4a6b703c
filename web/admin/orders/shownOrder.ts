/**
 * The order the drawer shows: the copy in the list as last loaded, so a reload that settled the order elsewhere
 * never leaves its actions on screen; the copy taken when it was opened only while the list no longer holds it.
 */
export function shownOrder<T extends { id: string }>(orders: readonly T[], selected: T | null): T | null {
  if (selected === null) return null;
  return orders.find((order) => order.id === selected.id) ?? selected;
}
