import { describe, expect, it } from "vitest";
import { pickFolder } from "./hostServices";
import { json, stubFetch } from "../testing/fetchStub";

describe("pickFolder", () => {
  it.each<[unknown, string | null]>([
    ["/home/ana/fotos", "/home/ana/fotos"],
    [null, null],
    [["/a", "/b"], null],
  ])("answer %j gives %j", async (answer, picked) => {
    const seen = stubFetch(() => json(200, answer));
    await expect(pickFolder()).resolves.toBe(picked);
    expect(seen[0].url).toBe("ipc://localhost/plugin%3Adialog%7Copen");
    expect(JSON.parse(String(seen[0].body))).toEqual({ options: { directory: true, multiple: false } });
  });
});
