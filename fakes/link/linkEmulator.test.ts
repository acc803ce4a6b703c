import http from "node:http";
import type { AddressInfo } from "node:net";
import { afterEach, describe, expect, it } from "vitest";
import { scaled } from "../../tests/waits.ts";
import { LinkDirection, startLinkEmulator, type LinkEmulator } from "./linkEmulator.ts";

const LINK = { bitsPerSecond: 40e6, delayMs: 30 };

describe("when the chunks of one direction arrive", () => {
  it.each([
    // [label, sends as [at ms, bytes], arrivals]
    ["one chunk: its size at the rate, then the delay", [[0, 500_000]], [130]],
    [
      "a chunk sent while the link is busy waits for it",
      [
        [0, 500_000],
        [10, 500_000],
      ],
      [130, 230],
    ],
    [
      "a chunk sent once the link is idle leaves at once",
      [
        [0, 5_000],
        [500, 5_000],
      ],
      [31, 531],
    ],
    [
      "an empty chunk (the end) comes after what was sent",
      [
        [0, 500_000],
        [0, 0],
      ],
      [130, 130],
    ],
  ] as const)("%s", (_label, sends, arrivals) => {
    const link = new LinkDirection(LINK);
    expect(sends.map(([at, bytes]) => link.arrival(at, bytes))).toEqual(arrivals);
  });
});

describe("a request through the link", () => {
  let target: http.Server;
  let link: LinkEmulator | undefined;
  afterEach(async () => {
    await link?.close();
    await new Promise((resolve) => target.close(resolve));
  });

  // The service answers with the number of bytes it received.
  async function startTarget(): Promise<number> {
    target = http.createServer((request, response) => {
      let received = 0;
      request.on("data", (chunk: Buffer) => (received += chunk.length));
      request.on("end", () => response.end(String(received)));
    });
    await new Promise<void>((resolve) => target.listen(0, "127.0.0.1", resolve));
    return (target.address() as AddressInfo).port;
  }

  async function put(port: number, bytes: number): Promise<{ ms: number; answer: string }> {
    const started = performance.now();
    const response = await fetch(`http://127.0.0.1:${port}/x`, { method: "PUT", body: new Uint8Array(bytes) });
    return { ms: performance.now() - started, answer: await response.text() };
  }

  it("takes the bytes at the link's rate plus the round trips, and delivers every byte", async () => {
    link = await startLinkEmulator(0, await startTarget(), LINK);
    // 2 MB at 40 Mbit/s is 400 ms; the handshake and the request's round trip add 120 ms.
    const { ms, answer } = await put(link.port, 2_000_000);
    expect(answer).toBe("2000000");
    expect(ms).toBeGreaterThanOrEqual(510);
    expect(ms).toBeLessThan(scaled(900));
  });

  it("passes bytes straight through when not shaped", async () => {
    link = await startLinkEmulator(0, await startTarget(), null);
    const { ms, answer } = await put(link.port, 2_000_000);
    expect(answer).toBe("2000000");
    expect(ms).toBeLessThan(scaled(300));
  });
});
