import { describe, expect, it } from "vitest";
import { ApiClientError } from "./apiClientError";
import { errorData, errorText, isQuotaExceeded, isStorageDeleteFailed } from "./errorReading";

const refused = (data: unknown) => new ApiClientError("m", 400, data);

describe("reading a failed call", () => {
  it.each<[string, unknown, string]>([
    ["the body's error", refused({ error: "Título obligatorio" }), "Título obligatorio"],
    ["an empty error stays empty", refused({ error: "" }), ""],
    ["a null error", refused({ error: null, message: "x" }), "fallback"],
    ["no error key", refused({ message: "x" }), "fallback"],
    ["a text body", refused("Bad gateway"), "fallback"],
    ["no body", new ApiClientError("Session expired", 401), "fallback"],
    ["a network failure", new TypeError("Failed to fetch"), "fallback"],
    ["a plain error", new Error("x"), "fallback"],
    ["a thrown text", "boom", "fallback"],
  ])("errorText: %s", (_name, error, expected) => {
    expect(errorText(error, "fallback")).toBe(expected);
  });

  it("gives the body only for objects and lists", () => {
    expect(errorData(refused({ code: "X" }))).toEqual({ code: "X" });
    expect(errorData(refused([1]))).toEqual([1]);
    expect(errorData(refused("text"))).toBeUndefined();
    expect(errorData(refused(null))).toBeUndefined();
    expect(errorData(new Error("x"))).toBeUndefined();
  });

  it("recognises the two codes the screens test", () => {
    expect(isQuotaExceeded(refused({ code: "QUOTA_EXCEEDED" }))).toBe(true);
    expect(isQuotaExceeded(refused({ code: "STORAGE_DELETE_FAILED" }))).toBe(false);
    expect(isQuotaExceeded(refused("QUOTA_EXCEEDED"))).toBe(false);
    expect(isStorageDeleteFailed(refused({ code: "STORAGE_DELETE_FAILED" }))).toBe(true);
    expect(isStorageDeleteFailed(new Error("STORAGE_DELETE_FAILED"))).toBe(false);
  });
});
