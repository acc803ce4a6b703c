export const USERS_PATH = "/admin/users";
export const ORDERS_PATH = "/admin/orders";

/** The side menu's keys for a user whose home tree is `home`, in menu order. */
export function menuKeys(home: string): string[] {
  return [home, `${home}/new`, USERS_PATH, ORDERS_PATH, `${home}/settings`];
}

/**
 * The menu key selected at `pathname`, or undefined when no item of this user's menu
 * matches (a page of the other role's tree).
 */
export function selectedMenuKey(pathname: string, home: string): string | undefined {
  const tree = pathname.startsWith("/admin") ? "/admin/events" : "/events";
  let key: string;
  if (pathname === USERS_PATH || pathname === ORDERS_PATH) key = pathname;
  else if (pathname.endsWith("/new")) key = `${tree}/new`;
  else if (pathname.endsWith("/settings")) key = `${tree}/settings`;
  else key = tree;
  return menuKeys(home).includes(key) ? key : undefined;
}
