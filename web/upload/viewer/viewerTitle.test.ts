import { expect, it } from "vitest";
import { viewerTitle } from "./viewerTitle";

it.each<[string | null | undefined, string]>([
  ["Meta 5K", 'Fotos de "Meta 5K"'],
  // Kept as stored: blanks around a name are not the viewer's to drop.
  [" Meta 5K ", 'Fotos de " Meta 5K "'],
  ["", "Fotos del álbum"],
  ["   ", "Fotos del álbum"],
  [null, "Fotos del álbum"],
  // A huge name is clipped inside the quotes.
  ["T".repeat(3000), `Fotos de "${"T".repeat(2000)}…"`],
])("the album %j gives the title %s", (title, shown) => {
  expect(viewerTitle(title)).toBe(shown);
});
