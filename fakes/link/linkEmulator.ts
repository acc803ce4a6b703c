// A slow link in front of a local service, for machines whose kernel has no netem: every byte is
// sent at the link's rate, one queue per direction, and arrives a fixed delay later. New
// connections wait one round trip, as a TCP handshake over the link would.
import net from "node:net";

export interface LinkSettings {
  bitsPerSecond: number;
  /** One way; a round trip is twice this. */
  delayMs: number;
}

export interface LinkEmulator {
  port: number;
  close(): Promise<void>;
}

/** What the sender may queue before it is paused: about a tenth of a second at 40 Mbit/s. */
const QUEUE_LIMIT_BYTES = 512 * 1024;

/**
 * When each chunk of one direction arrives: a chunk leaves once the link has sent the ones before
 * it, takes its size at the link's rate, then travels `delayMs`.
 */
export class LinkDirection {
  private freeAt = 0;

  constructor(private readonly settings: LinkSettings) {}

  arrival(now: number, bytes: number): number {
    const leaves = Math.max(now, this.freeAt);
    this.freeAt = leaves + (bytes * 8 * 1000) / this.settings.bitsPerSecond;
    return this.freeAt + this.settings.delayMs;
  }
}

function pipeShaped(from: net.Socket, to: net.Socket, settings: LinkSettings): void {
  const link = new LinkDirection(settings);
  // Arrival times only grow, so one timer for the oldest chunk delivers them all in order; a late
  // timer delays nothing that follows, since each arrival comes from the link, not the timer.
  const queue: { at: number; chunk: Buffer | null }[] = [];
  let queued = 0;
  let timer: NodeJS.Timeout | null = null;
  const pump = () => {
    timer = null;
    const now = performance.now();
    while (queue.length > 0 && queue[0]!.at <= now) {
      const { chunk } = queue.shift()!;
      if (chunk === null) {
        if (!to.destroyed) to.end();
        continue;
      }
      queued -= chunk.length;
      if (!to.destroyed) to.write(chunk);
    }
    if (queued <= QUEUE_LIMIT_BYTES && from.isPaused() && !from.readableEnded) from.resume();
    if (queue.length > 0) timer = setTimeout(pump, Math.max(0, queue[0]!.at - now));
  };
  const enqueue = (at: number, chunk: Buffer | null) => {
    queue.push({ at, chunk });
    if (timer === null) timer = setTimeout(pump, Math.max(0, at - performance.now()));
  };
  from.on("data", (chunk: Buffer) => {
    queued += chunk.length;
    if (queued > QUEUE_LIMIT_BYTES) from.pause();
    enqueue(link.arrival(performance.now(), chunk.length), chunk);
  });
  from.on("end", () => enqueue(link.arrival(performance.now(), 0), null));
}

/**
 * Listens on `listenPort` (0 takes a free one) and forwards every connection to `targetPort` on loopback, over the link
 * `settings` describes; `null` passes bytes straight through.
 */
export async function startLinkEmulator(
  listenPort: number,
  targetPort: number,
  settings: LinkSettings | null,
): Promise<LinkEmulator> {
  const sockets = new Set<net.Socket>();
  const server = net.createServer((client) => {
    client.pause();
    const upstream = net.connect(targetPort, "127.0.0.1");
    for (const socket of [client, upstream]) {
      sockets.add(socket);
      socket.setNoDelay(true);
      socket.on("close", () => sockets.delete(socket));
      socket.on("error", () => {
        client.destroy();
        upstream.destroy();
      });
    }
    upstream.on("connect", () => {
      const start = () => {
        if (settings) {
          pipeShaped(client, upstream, settings);
          pipeShaped(upstream, client, settings);
        } else {
          client.pipe(upstream);
          upstream.pipe(client);
        }
        client.resume();
      };
      if (settings) setTimeout(start, 2 * settings.delayMs);
      else start();
    });
  });
  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(listenPort, "127.0.0.1", () => resolve());
  });
  return {
    port: (server.address() as net.AddressInfo).port,
    close: () =>
      new Promise<void>((resolve) => {
        for (const socket of sockets) socket.destroy();
        server.close(() => resolve());
      }),
  };
}
