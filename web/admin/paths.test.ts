import { walkPathBuilders } from "../testing/pathWalk";
import { adminPaths } from "./paths";

walkPathBuilders(adminPaths, {
  subscription: adminPaths.subscription,
  quota: adminPaths.quota,
  overages: adminPaths.overages,
  orderAction: (id) => adminPaths.orderAction(id, "complete"),
});
