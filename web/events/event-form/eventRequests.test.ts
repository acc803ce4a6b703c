import dayjs from "dayjs";
import { describe, expect, it } from "vitest";
import { createEventRequest, updateEventRequest } from "./eventRequests";

const form = (title: string, priceMode?: "public" | "on_request") => ({
  title,
  location: "  Caracas ",
  dateStart: dayjs(new Date(2025, 2, 16)),
  dateEnd: dayjs(new Date(2025, 2, 14)),
  priceMode,
});

describe("event requests", () => {
  it("sends title and location as typed, dates in wire form, an end before the start as it is", () => {
    expect(createEventRequest(form(" Maratón San Sebastián 2024 ", "on_request"))).toEqual({
      request: {
        title: " Maratón San Sebastián 2024 ",
        location: "  Caracas ",
        dateStart: "2025-03-16",
        dateEnd: "2025-03-14",
        priceMode: "on_request",
        folder: "MARATON-SAN-SEBASTIAN-2024",
      },
    });
  });

  it.each(["¡¡¡!!!", "Москва 🏃", "   "])("refuses %j, whose folder would be empty", (title) => {
    expect(createEventRequest(form(title))).toEqual({
      refusal: `El título «${title}» no produce una carpeta válida: usa letras o números.`,
    });
  });

  it("an update never sends the folder; an unset price mode is public", () => {
    expect(updateEventRequest(form("Trail"))).toEqual({
      title: "Trail",
      location: "  Caracas ",
      dateStart: "2025-03-16",
      dateEnd: "2025-03-14",
      priceMode: "public",
    });
  });
});
