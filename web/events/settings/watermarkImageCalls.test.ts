import { describe, expect, it, vi } from "vitest";
import { z } from "zod";
import { ApiClientError, errorData, errorText } from "../../api";
import { json, noAnswer, stubFetch, text } from "../../testing/fetchStub";
import { createWatermarkImageCalls } from "./watermarkImageCalls";

const BASE = "https://api.test/api";
const SETTINGS = { watermarkImageUrl: "https://cdn.test/wm.png", watermarkOpacity: 50 };

describe("direct watermark-image calls", () => {
  it("upload: a multipart form with one field, the token of the moment, no cookies, no content type of its own", async () => {
    let token = "first";
    const calls = createWatermarkImageCalls({ baseUrl: BASE, token: () => token });
    const seen = stubFetch(() => json(200, SETTINGS));
    token = "renewed";
    const file = new File(["png"], "marca.png", { type: "image/png" });
    await expect(calls.upload(file)).resolves.toEqual(SETTINGS);
    expect(seen).toHaveLength(1);
    expect(seen[0].url).toBe(`${BASE}/users/me/watermark-image`);
    expect(seen[0].method).toBe("POST");
    expect([...seen[0].headers]).toEqual([["authorization", "Bearer renewed"]]);
    const form = seen[0].body as FormData;
    expect([...form.keys()]).toEqual(["file"]);
    expect((form.get("file") as File).name).toBe("marca.png");
    const init = (globalThis.fetch as unknown as { mock: { calls: [string, RequestInit][] } }).mock.calls[0][1];
    expect(init.credentials).toBe("omit");
  });

  it.each([[null], [undefined], [""]])("sends no Authorization without a token (%j)", async (token) => {
    const seen = stubFetch(() => json(200, SETTINGS));
    await createWatermarkImageCalls({ baseUrl: BASE, token: () => token }).remove();
    expect(seen[0].method).toBe("DELETE");
    expect(seen[0].body).toBeUndefined();
    expect(seen[0].headers.has("Authorization")).toBe(false);
  });

  it.each<[string, Response, string, number, unknown]>([
    ["a JSON error", json(401, { error: "Token inválido" }), "Token inválido", 401, { error: "Token inválido" }],
    [
      "a body that is not JSON",
      text(413, "<html>Request Entity Too Large</html>", "text/html"),
      "Error 413",
      413,
      "<html>Request Entity Too Large</html>",
    ],
    ["JSON without error", json(500, { message: "boom" }), "Error 500", 500, { message: "boom" }],
    ["an empty error", json(400, { error: "" }), "Error 400", 400, { error: "" }],
    ["no body", text(502, ""), "Error 502", 502, undefined],
  ])("a refusal with %s fails with %j as a back-end failure", async (_case, answer, message, status, data) => {
    stubFetch(() => answer);
    const failure = await createWatermarkImageCalls({ baseUrl: BASE, token: () => "t" })
      .remove()
      .catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(ApiClientError);
    expect(failure).toMatchObject({ message, status, data });
  });

  it("a refusal's own words reach the screen as any back-end refusal's do", async () => {
    stubFetch(() => json(409, { error: "La imagen es demasiado grande", code: "TOO_LARGE" }));
    const failure = await createWatermarkImageCalls({ baseUrl: BASE, token: () => "t" })
      .upload(new Blob())
      .catch((error: unknown) => error);
    expect([errorText(failure, "fallback"), errorData(failure)?.code]).toEqual([
      "La imagen es demasiado grande",
      "TOO_LARGE",
    ]);
  });

  it("an unreachable service fails with the platform's own message", async () => {
    stubFetch(() => Promise.reject(new TypeError("Failed to fetch")));
    await expect(createWatermarkImageCalls({ baseUrl: BASE, token: () => "t" }).upload(new Blob())).rejects.toThrow(
      "Failed to fetch",
    );
  });
});

describe("time limits and answers", () => {
  const limits = { standard: 20, long: 200 };
  const settings = z.object({ watermarkImageUrl: z.string().nullable(), watermarkOpacity: z.number() });

  it("gives the upload the long limit and the removal the standard one", async () => {
    const seen = stubFetch(noAnswer);
    const calls = createWatermarkImageCalls({ baseUrl: BASE, token: () => "t", timeLimits: limits });
    const upload = calls.upload(new Blob()).catch((e: unknown) => e);
    await expect(calls.remove()).rejects.toMatchObject({
      name: "ApiClientError",
      message: "El servidor no respondió a tiempo",
    });
    expect(seen[0].signal?.aborted).toBe(false);
    await expect(upload).resolves.toMatchObject({
      name: "ApiClientError",
      message: "El servidor no respondió a tiempo",
    });
  });

  it.each<[string, () => Response, unknown]>([
    ["the record", () => json(200, SETTINGS), SETTINGS],
    [
      "an opacity as text",
      () => json(200, { ...SETTINGS, watermarkOpacity: "50" }),
      "Respuesta inesperada del servidor",
    ],
    ["a body that is not JSON", () => text(200, "<html>"), "Respuesta inesperada del servidor"],
  ])("reads a success with %s through the schema", async (_case, answer, outcome) => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    stubFetch(answer);
    const calls = createWatermarkImageCalls({ baseUrl: BASE, token: () => "t", answer: settings });
    const result = await calls.remove().catch((e: unknown) => (e as Error).message);
    expect(result).toEqual(outcome);
  });
});
