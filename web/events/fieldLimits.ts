// The longest texts the event forms take.
export const TITLE_MAX = 200;
export const LOCATION_MAX = 120;
export const ALBUM_NAME_MAX = 120;
export const SEARCH_MAX = 100;
