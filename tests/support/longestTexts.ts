// Records as long as the back end accepts, in Spanish words, for the suites that judge how screens hold them.

/** Spanish words up to exactly `length` characters, the last one cut where the length ends. */
export function longText(length: number, words: string): string {
  let text = words;
  while (text.length < length) text += ` ${words}`;
  return text.slice(0, length).trimEnd().padEnd(length, "x");
}

export const TITLE = longText(200, "Gran Maratón Internacional de la Ciudad de Caracas y sus Alrededores");
export const LOCATION = longText(120, "Parque Generalísimo Francisco de Miranda, Caracas, Venezuela");
export const ALBUM = longText(120, "Llegada a la Meta por la Avenida Principal");
export const FIRST_NAME = longText(100, "María de los Ángeles Guadalupe");
export const LAST_NAME = longText(100, "Fernández-Villanueva de la Santísima Trinidad");
// The longest address there is: 64 characters before the "@", 254 in all.
export const EMAIL = `${"maria.de.los.angeles.fernandez-villanueva.de.la.santisima.trinid".slice(0, 64)}@${[
  "correo-de-una-empresa-con-un-nombre-verdaderamente-muy-largo-de",
  "departamento-de-atencion-al-cliente-y-ventas-de-fotografias-dep",
  "ortivas-de-la-region-capital",
].join(".")}.example.com`.slice(0, 254);
export const AMOUNT = 9_999_999.99;
export const PHOTO = `${longText(100, "llegada-meta-corredor")}.webp`.replace(/ /g, "-");
