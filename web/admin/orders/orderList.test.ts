import { describe, expect, it } from "vitest";
import {
  completedRevenue,
  ordersEmptyText,
  ordersFromAnswer,
  visibleOrders,
  type ListedOrder,
  type OrderFilters,
} from "./orderList";

const order = (
  id: string,
  status: string,
  totalAmount: number,
  user: Partial<ListedOrder["user"]>,
  title = "Maratón",
): ListedOrder => ({
  id,
  status,
  totalAmount,
  user: { firstName: "", lastName: "", email: `${id}@x.test`, ...user },
  event: { title },
});

const orders = [
  order("ord-1001", "pending", 37.5, { firstName: "Ana", lastName: "Pérez", email: "comprador@x.test" }),
  order("ord-1002", "completed", 25, { firstName: "Carlos", email: "mariana@x.test" }),
  order("ord-1003", "cancelled", 12.5, { firstName: "Luis" }, "Trail de la Sabana"),
  order("ord-2004", "completed", 0.1, { firstName: "Eva" }, "Vuelta"),
  order("ord-2005", "refunded", 10, { firstName: "Eva" }, "Vuelta"),
];

const ids = (filters: OrderFilters) => visibleOrders(orders, filters).map((o) => o.id);

describe("visible orders", () => {
  it.each<[string, OrderFilters, string[]]>([
    ["no filter", { search: "", status: null }, ["ord-1001", "ord-1002", "ord-1003", "ord-2004", "ord-2005"]],
    // By name, e-mail ("mariana") and event title ("Sabana"), ignoring case and surrounding blanks.
    ["search by name, e-mail or event", { search: "  ANA ", status: null }, ["ord-1001", "ord-1002", "ord-1003"]],
    ["search by part of the id", { search: "-200", status: null }, ["ord-2004", "ord-2005"]],
    ["status only", { search: "", status: "completed" }, ["ord-1002", "ord-2004"]],
    ["status and search", { search: "eva", status: "completed" }, ["ord-2004"]],
    ["blanks only", { search: "   ", status: null }, ["ord-1001", "ord-1002", "ord-1003", "ord-2004", "ord-2005"]],
    ["nothing matches", { search: "zzz", status: null }, []],
  ])("%s", (_case, filters, shown) => {
    expect(ids(filters)).toEqual(shown);
  });

  it("finds a buyer without names by e-mail", () => {
    expect(
      visibleOrders([order("o1", "pending", 1, { email: "Sin.Nombre@x.test" })], {
        search: "sin.nombre",
        status: null,
      }),
    ).toHaveLength(1);
  });
});

it("sums the revenue of the completed orders only", () => {
  expect(completedRevenue(orders)).toBeCloseTo(25.1);
  expect(completedRevenue([])).toBe(0);
});

it.each<[unknown, number]>([
  [orders, 5],
  [{ data: orders }, 0],
  [null, 0],
  ["[]", 0],
])("an answer of %j gives %i orders", (answer, count) => {
  expect(ordersFromAnswer(answer)).toHaveLength(count);
});

it.each([
  [0, "Todavía no hay pedidos."],
  [3, "Ningún pedido con este estado."],
])("with %i orders loaded the empty table reads %s", (count, text) => {
  expect(ordersEmptyText(count)).toBe(text);
});
