import { describe, expect, it } from "vitest";
import { ApiClientError } from "./apiClientError";
import { createApiClient } from "./apiClient";
import { stubFetch, text } from "../testing/fetchStub";

describe("refusal message", () => {
  const cases: Array<[string, string, string, unknown]> = [
    // [case, body as sent, message, data]
    [
      "error text",
      '{"error":"Evento no encontrado","message":"x"}',
      "Evento no encontrado",
      { error: "Evento no encontrado", message: "x" },
    ],
    [
      "empty error, message text",
      '{"error":"","message":"Not found"}',
      "Not found",
      { error: "", message: "Not found" },
    ],
    ["error not a text", '{"error":5,"message":"m"}', "m", { error: 5, message: "m" }],
    ["empty object", "{}", "HTTP 404", {}],
    ["list", "[1,2]", "HTTP 404", [1, 2]],
    ["text that is not JSON", "Bad gateway <b>", "Bad gateway <b>", "Bad gateway <b>"],
    ["text kept untrimmed", "  oops \n", "  oops \n", "  oops \n"],
    ["white space only", "   ", "HTTP 404", "   "],
    ["empty body", "", "HTTP 404", ""],
    ["JSON string", '"Sin permiso"', "Sin permiso", "Sin permiso"],
    ["JSON empty string", '""', "HTTP 404", ""],
    ["JSON number", "42", "HTTP 404", 42],
    ["JSON true", "true", "HTTP 404", true],
    ["JSON null", "null", "HTTP 404", null],
  ];

  it.each(cases)("%s", async (_name, body, message, data) => {
    stubFetch(() => text(404, body));
    const { api } = createApiClient("https://api.test/api");
    const error = await api.get("/events/me").catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiClientError);
    const refused = error as ApiClientError;
    expect(refused.name).toBe("ApiClientError");
    expect(refused.message).toBe(message);
    expect(refused.status).toBe(404);
    expect(refused.data).toEqual(data);
  });
});
