// What every screen must hold in its window, measured inside the page: the desktop suites ask the real program, the UI
// suites a browser window of the same size.

export interface ScreenFaults {
  /** The page's width and the window's, when the page is the wider. */
  tooWide: string | null;
  /** Words split over two lines, with the text they stand in. */
  brokenWords: string[];
  /** Texts that do not fit their box while the box lets words break anywhere (e-mail addresses excepted). */
  breakableBoxes: string[];
  /** A dialog's or drawer's box or buttons outside the window, or covered; a body wider than its box. */
  offScreen: string[];
}

/**
 * Runs in the page. A word counts as broken when its own range lies on more than one line; an e-mail address may break
 * after "@" or ".", and a compound after its hyphen.
 */
export function measureScreen(): ScreenFaults {
  const width = window.innerWidth;
  const height = window.innerHeight;
  const page = document.documentElement.scrollWidth;
  const faults: ScreenFaults = {
    tooWide: page > width ? `page ${page} px in a window of ${width} px` : null,
    brokenWords: [],
    breakableBoxes: [],
    offScreen: [],
  };
  const EMAIL = /\S+@\S+\.\S+/;
  const lines = (range: Range) =>
    new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;

  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node.textContent ?? "";
    const box = node.parentElement;
    if (!box || text.trim() === "" || box.getClientRects().length === 0) continue;
    const style = getComputedStyle(box);
    if (style.visibility === "hidden" || style.display === "none") continue;
    const whole = document.createRange();
    whole.selectNodeContents(node);
    const rect = whole.getBoundingClientRect();
    if (rect.width === 0) continue;
    const email = EMAIL.test(text);
    const wraps = lines(whole) > 1 || rect.width > box.clientWidth + 1;
    const breaksAnywhere = style.overflowWrap === "anywhere" || ["break-all", "break-word"].includes(style.wordBreak);
    if (wraps && breaksAnywhere && !email) faults.breakableBoxes.push(text.slice(0, 80));
    if (lines(whole) < 2) continue;
    const pieces = text.split(email ? /(?<=[\s@.-])/ : /(?<=[\s-])/);
    let offset = 0;
    for (const piece of pieces) {
      const word = piece.trimEnd();
      if (word.length > 1) {
        const range = document.createRange();
        range.setStart(node, offset);
        range.setEnd(node, offset + word.length);
        if (lines(range) > 1) faults.brokenWords.push(`${word} in «${text.slice(0, 80)}»`);
      }
      offset += piece.length;
    }
  }

  const inside = (r: DOMRect) => r.left >= -1 && r.top >= -1 && r.right <= width + 1 && r.bottom <= height + 1;
  const boxes = [...document.querySelectorAll<HTMLElement>(".ant-modal-container, .ant-drawer-content-wrapper")];
  for (const dialog of boxes.filter(
    (d) => d.getClientRects().length > 0 && getComputedStyle(d).visibility !== "hidden",
  )) {
    const name = (dialog.querySelector(".ant-modal-title, .ant-drawer-title")?.textContent ?? "").slice(0, 60);
    if (!inside(dialog.getBoundingClientRect())) faults.offScreen.push(`the box of «${name}»`);
    // A body wider than its box hides part of what it holds beside the box, where no scrolling down reaches it.
    const body = dialog.querySelector<HTMLElement>(".ant-modal-body, .ant-drawer-body");
    if (body && body.scrollWidth > body.clientWidth + 1) {
      faults.offScreen.push(`the body of «${name}»: ${body.scrollWidth} px wide in ${body.clientWidth} px`);
    }
    const buttons = dialog.querySelectorAll<HTMLElement>(
      ".ant-modal-footer button, .ant-drawer-footer button, .dialog-actions button, .ant-modal-close, .ant-drawer-close",
    );
    for (const button of buttons) {
      const r = button.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      if (!inside(r) || !hit || !button.contains(hit)) {
        faults.offScreen.push(`«${button.textContent || button.getAttribute("aria-label")}» of «${name}»`);
      }
    }
  }
  return faults;
}
