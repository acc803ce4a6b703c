import { DatePicker } from "antd";
import type { Dayjs } from "dayjs";

export interface DateFieldProps {
  value?: Dayjs | null;
  onChange?: (date: Dayjs | undefined) => void;
  disabled?: boolean;
  /** Given by the form, so the field's label names the input. */
  id?: string;
}

/** A calendar date shown and typed as "DD-MM-YYYY"; pages write it in the wire form themselves. */
export function DateField({ value, onChange, disabled, id }: DateFieldProps) {
  return (
    <DatePicker
      id={id}
      style={{ width: "100%" }}
      format="DD-MM-YYYY"
      value={value ?? null}
      disabled={disabled}
      onChange={(date: Dayjs | null) => onChange?.(date ?? undefined)}
    />
  );
}
