import { describe, expect, it } from "vitest";
import { callHost, localFileUrl } from "./hostBridge";
import { json, stubFetch, text } from "../testing/fetchStub";

describe("callHost", () => {
  it("posts the JSON arguments to the ipc scheme under the encoded name", async () => {
    const seen = stubFetch(() => json(200, [{ name: "a.jpg" }]));
    await expect(callHost("list_local_photos ", { folderPath: "/f" })).resolves.toEqual([{ name: "a.jpg" }]);
    await callHost("plugin:process|restart");
    expect(seen[0]).toMatchObject({
      url: "ipc://localhost/list_local_photos%20",
      method: "POST",
      body: '{"folderPath":"/f"}',
    });
    expect(seen[0].headers.get("Content-Type")).toBe("application/json");
    expect(seen[1]).toMatchObject({ url: "ipc://localhost/plugin%3Aprocess%7Crestart", body: "{}" });
  });

  it("resolves raw bytes as an ArrayBuffer", async () => {
    stubFetch(
      () =>
        new Response(new Uint8Array([0xff, 0xd8, 0x00]), { headers: { "Content-Type": "application/octet-stream" } }),
    );
    const bytes = await callHost<ArrayBuffer>("read_local_file", { filePath: "/a.jpg" });
    expect(bytes).toBeInstanceOf(ArrayBuffer);
    expect([...new Uint8Array(bytes)]).toEqual([0xff, 0xd8, 0x00]);
  });

  it("rejects with the rejection text itself, not an Error", async () => {
    stubFetch(() => json(400, "Not a directory: /nope"));
    const rejection = await callHost("list_local_photos", { folderPath: "/nope" }).catch((e: unknown) => e);
    expect(rejection).toBe("Not a directory: /nope");
  });

  it("rejects with the body of any other failed answer", async () => {
    stubFetch(() => text(500, ""));
    await expect(callHost("x")).rejects.toBe("Host bridge answered status 500");
  });

  it("answers JSON null as null", async () => {
    stubFetch(() => json(200, null));
    await expect(callHost("plugin:updater|check", {})).resolves.toBeNull();
  });
});

describe("localFileUrl", () => {
  it("encodes the whole path, slashes included", () => {
    expect(localFileUrl("/home/ana/fotos #1/a?b%c.jpg")).toBe(
      "asset://localhost/%2Fhome%2Fana%2Ffotos%20%231%2Fa%3Fb%25c.jpg",
    );
  });
});
