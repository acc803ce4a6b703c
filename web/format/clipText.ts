/** The longest back-end text drawn whole; longer ones would stall the page's layout. */
const SHOWN_TEXT_LIMIT = 2000;

/**
 * A back-end text as it is drawn: its first 2,000 characters and an ellipsis when it is longer.
 * Characters are counted as code points, so a cut never leaves half of one behind.
 */
export function clipText(text: string): string {
  // Fewer code units than the limit means fewer code points too: nothing to count.
  if (text.length <= SHOWN_TEXT_LIMIT) return text;
  let end = 0;
  for (let kept = 0; kept < SHOWN_TEXT_LIMIT; kept += 1) {
    if (end >= text.length) return text;
    const code = text.charCodeAt(end);
    const pair = code >= 0xd800 && code <= 0xdbff && end + 1 < text.length;
    end += pair ? 2 : 1;
  }
  return end >= text.length ? text : `${text.slice(0, end)}…`;
}
