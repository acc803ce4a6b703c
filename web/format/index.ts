// Pure text formats, one home each: amounts, cents, clipped back-end texts, digit grouping, percentages, and the
// readers of the dates the back end writes. Nothing here knows the app.
export { amountText } from "./amountText";
export { calendarDateOf, wireDate } from "./calendarDate";
export { centsText } from "./centsText";
export { clipText } from "./clipText";
export { countText } from "./countText";
export { dateText } from "./dateText";
export { dateTimeText } from "./dateTimeText";
export { isoDay } from "./isoDay";
export { wholePercent } from "./wholePercent";
