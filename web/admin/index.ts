// The administration screens, mounted by the shell's route table at "/admin/users" and "/admin/orders".
export { CustomersPage } from "./customers/CustomersPage";
export { OrdersPage } from "./orders/OrdersPage";
