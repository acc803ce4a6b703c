import { PendingScreen } from "../shell";

export const CustomersPage = () => <PendingScreen name="customers" />;
export const OrdersPage = () => <PendingScreen name="orders" />;
