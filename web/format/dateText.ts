const DATE_START = /^(\d{4})-(\d{2})-(\d{2})/;

/** "DD-MM-YYYY" of a text that begins with "YYYY-MM-DD"; any other text as it stands; nothing gives "". */
export function dateText(text: string | null | undefined): string {
  if (text === null || text === undefined) return "";
  const match = DATE_START.exec(text);
  return match ? `${match[3]}-${match[2]}-${match[1]}` : text;
}
