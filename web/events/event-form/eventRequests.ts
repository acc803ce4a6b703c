import type { Dayjs } from "dayjs";
import { wireDate } from "../../format";
import { folderSlug } from "./folderSlug";

type PriceMode = "public" | "on_request";

/** The event form's fields once its required check has passed. */
export interface EventFormValues {
  title: string;
  location: string;
  dateStart: Dayjs;
  dateEnd: Dayjs;
  priceMode?: PriceMode;
}

/** Title, location and dates as entered, the dates in their wire form; an unset price mode counts as "public". */
export function updateEventRequest(values: EventFormValues) {
  return {
    title: values.title,
    location: values.location,
    dateStart: wireDate(values.dateStart),
    dateEnd: wireDate(values.dateEnd),
    priceMode: values.priceMode ?? "public",
  };
}

export type CreateEventOutcome =
  { request: ReturnType<typeof updateEventRequest> & { folder: string } } | { refusal: string };

/**
 * The creation request, with the storage folder the title gives. A title that gives no folder is refused here: an
 * event without a folder could never receive photos.
 */
export function createEventRequest(values: EventFormValues): CreateEventOutcome {
  const folder = folderSlug(values.title);
  if (folder === "") {
    return { refusal: `El título «${values.title}» no produce una carpeta válida: usa letras o números.` };
  }
  return { request: { ...updateEventRequest(values), folder } };
}
