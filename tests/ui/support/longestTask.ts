import type { Page } from "@playwright/test";

interface TraceEvent {
  name: string;
  ph: string;
  pid: number;
  tid: number;
  tdur?: number;
  args?: { name?: string };
}

/**
 * Watches the page's main thread from now on; the answer gives the longest task since then, in
 * milliseconds of the thread's own processor time. A long-task observer counts wall time, which
 * on a shared, busy machine is mostly the wait for a processor; the thread time of each task is
 * what the page itself spent without answering.
 */
export async function watchLongestTask(page: Page): Promise<() => Promise<number>> {
  const browser = page.context().browser();
  if (!browser) throw new Error("the page has no browser to trace");
  await browser.startTracing(page, { categories: ["toplevel", "disabled-by-default-devtools.timeline"] });
  return async () => {
    const trace = JSON.parse((await browser.stopTracing()).toString()) as { traceEvents: TraceEvent[] };
    const mainThreads = new Set(
      trace.traceEvents
        .filter((event) => event.ph === "M" && event.name === "thread_name" && event.args?.name === "CrRendererMain")
        .map((event) => `${event.pid}:${event.tid}`),
    );
    const tasks = trace.traceEvents.filter(
      (event) => event.name === "RunTask" && event.ph === "X" && mainThreads.has(`${event.pid}:${event.tid}`),
    );
    if (tasks.length === 0) throw new Error("the trace holds no task of the page's main thread");
    return Math.max(...tasks.map((task) => task.tdur ?? 0)) / 1000;
  };
}
