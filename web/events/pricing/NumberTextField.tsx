import { Input } from "antd";
import { useState, type CSSProperties, type KeyboardEvent } from "react";
import { fieldText, settleText, type NumberField } from "./pricingRuleEdits";

interface NumberTextFieldProps {
  label: string;
  text: string;
  field: NumberField;
  /** What the arrow keys add or take away. */
  step: number;
  onText: (text: string) => void;
  style?: CSSProperties;
}

/**
 * A number typed as text: the field holds exactly what was typed until it is left, so a decimal comma is read by
 * `settleText` and never by the kit's number field, which drops the comma ("12,50" became 1250). Leaving the field,
 * or Enter, brings a number into its shown form; a text that is not one number stays as typed and is marked invalid.
 */
export function NumberTextField({ label, text, field, step, onText, style }: NumberTextFieldProps) {
  const [typing, setTyping] = useState(false);
  const refused = settleText(text, field) === undefined;

  const settle = (value = settleText(text, field)) => {
    if (value !== undefined) onText(fieldText(value, field));
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      // An editor's field never submits a form around the editor.
      event.preventDefault();
      settle();
    } else if (event.key === "ArrowUp" || event.key === "ArrowDown") {
      event.preventDefault();
      const value = settleText(text, field);
      if (value !== undefined) settle(value + (event.key === "ArrowUp" ? step : -step));
    }
  };

  return (
    <Input
      aria-label={label}
      aria-invalid={refused && !typing}
      status={refused && !typing ? "error" : undefined}
      inputMode={field.decimals > 0 ? "decimal" : "numeric"}
      autoComplete="off"
      value={text}
      style={style}
      onFocus={() => setTyping(true)}
      onChange={(e) => onText(e.target.value)}
      onBlur={() => {
        setTyping(false);
        settle();
      }}
      onKeyDown={onKeyDown}
    />
  );
}
