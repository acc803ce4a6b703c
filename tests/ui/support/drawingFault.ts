import type { Page } from "@playwright/test";

const KEY = "ui-test-fail-drawing-of";

/**
 * A fault for the page's drawing, from outside the product: once armed with a text, the
 * document refuses to draw that exact text, so whichever component draws it throws while
 * drawing, as it would on a value it cannot handle. The armed text lives in the tab's
 * session storage, so it holds across reloads until disarmed.
 */
export async function installDrawingFault(page: Page, armedWith: string | null = null): Promise<void> {
  await page.addInitScript(
    ([key, armedWith]) => {
      // Armed once, for the tab's first page; later loads keep what the test has set since.
      if (armedWith !== null && sessionStorage.getItem(`${key}-installed`) === null)
        sessionStorage.setItem(key, armedWith);
      sessionStorage.setItem(`${key}-installed`, "1");
      const refuse = (text: unknown) => {
        if (typeof text === "string" && text !== "" && text === sessionStorage.getItem(key)) {
          throw new Error(`refused to draw "${text}"`);
        }
      };
      const createTextNode = Document.prototype.createTextNode;
      Document.prototype.createTextNode = function (this: Document, data: string) {
        refuse(data);
        return createTextNode.call(this, data);
      };
      for (const name of ["textContent", "nodeValue"] as const) {
        const own = Object.getOwnPropertyDescriptor(Node.prototype, name)!;
        Object.defineProperty(Node.prototype, name, {
          ...own,
          set(this: Node, value: string | null) {
            refuse(value);
            own.set!.call(this, value);
          },
        });
      }
    },
    [KEY, armedWith] as const,
  );
}

/** Arms the fault for a text, or disarms it with null; the tab must show a page of the application. */
export async function failDrawingOf(page: Page, text: string | null): Promise<void> {
  await page.evaluate(
    ([key, text]) => (text === null ? sessionStorage.removeItem(key) : sessionStorage.setItem(key, text)),
    [KEY, text] as const,
  );
}
