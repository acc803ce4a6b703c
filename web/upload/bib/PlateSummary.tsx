import { Button, Tag, Typography } from "antd";
import { Check, X } from "lucide-react";
import { clipText } from "../../format";
import { iconSize } from "../iconSize";
import type { ReferencePlate } from "./plateSet";

const DIGITS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"];
const small = { fontSize: 12 } as const;

/** The plates marked or stored for the event, and which digits the templates cover. */
export function PlateSummary(props: {
  plates: ReferencePlate[];
  covered: string[];
  onRemove: (index: number) => void;
}) {
  const covered = new Set(props.covered);
  return (
    <div style={{ background: "#fafafa", border: "1px solid #f0f0f0", borderRadius: 6, padding: 10 }}>
      {props.plates.length > 0 && (
        <>
          <Typography.Text strong>{`Placas de referencia (${props.plates.length}/4)`}</Typography.Text>
          {props.plates.map((plate, index) => (
            <div
              key={`${index}-${plate.filename}-${plate.numero}`}
              data-testid="plate-row"
              style={{ display: "flex", alignItems: "center", gap: 8, marginTop: 4 }}
            >
              <Tag color="blue">{plate.numero}</Tag>
              <Typography.Text type="secondary" style={{ ...small, flex: 1, minWidth: 0 }} ellipsis>
                {clipText(plate.filename)}
              </Typography.Text>
              <Button size="small" type="text" icon={<X {...iconSize(14)} />} onClick={() => props.onRemove(index)} />
            </div>
          ))}
        </>
      )}
      <div style={{ marginTop: 8 }}>
        <Typography.Text type="secondary" style={small}>
          Dígitos cubiertos (el motor solo acepta cifras verificadas o reparadas):
        </Typography.Text>
        <div style={{ display: "flex", gap: 4, marginTop: 4 }} data-testid="covered-digits">
          {DIGITS.map((digit) =>
            covered.has(digit) ? (
              <Tag key={digit} color="green" style={{ marginInlineEnd: 0 }}>
                <Check {...iconSize(11)} style={{ width: 11, height: 11, marginRight: 2, verticalAlign: "-1px" }} />
                {digit}
              </Tag>
            ) : (
              <Tag key={digit} style={{ marginInlineEnd: 0 }}>
                {digit}
              </Tag>
            ),
          )}
        </div>
      </div>
    </div>
  );
}
