import { DatePicker } from "antd";
import type { Dayjs } from "dayjs";

export interface DateFieldProps {
  value?: Dayjs | null;
  onChange?: (date: Dayjs | undefined) => void;
  disabled?: boolean;
}

/** A calendar date shown and typed as "DD-MM-YYYY"; pages write it in the wire form themselves. */
export function DateField({ value, onChange, disabled }: DateFieldProps) {
  return (
    <DatePicker
      style={{ width: "100%" }}
      format="DD-MM-YYYY"
      value={value ?? null}
      disabled={disabled}
      onChange={(date: Dayjs | null) => onChange?.(date ?? undefined)}
    />
  );
}
