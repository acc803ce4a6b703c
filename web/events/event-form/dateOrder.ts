import type { FormRule } from "antd";
import dayjs from "dayjs";

export const END_BEFORE_START = "La fecha de fin no puede ser anterior a la de inicio.";

/** Whether both dates are set and the end falls on an earlier calendar day than the start; the same day is fine. */
export function endsBeforeStart(start: unknown, end: unknown): boolean {
  return dayjs.isDayjs(start) && dayjs.isDayjs(end) && end.isBefore(start, "day");
}

/**
 * The end-date field's rule: it reads the start date of its own form, so the form never reaches its submit (and sends
 * nothing) while the dates run backwards. Give the field `dependencies={["dateStart"]}` so a new start checks it again.
 */
export const endNotBeforeStart: FormRule = ({ getFieldValue }) => ({
  validator: (_, end: unknown) =>
    endsBeforeStart(getFieldValue("dateStart"), end) ? Promise.reject(new Error(END_BEFORE_START)) : Promise.resolve(),
});
