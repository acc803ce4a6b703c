/**
 * Props that give a line icon an exact size in pixels, also inside the kit's controls, where
 * the page's style sheet otherwise sizes icons to the surrounding text.
 */
export function iconSize(px: number) {
  return { size: px, strokeWidth: 2, style: { width: px, height: px } };
}
