import { Form, Input } from "antd";
import { LOCATION_MAX, TITLE_MAX } from "../fieldLimits";
import { DateField } from "./DateField";
import { PriceModeSwitch } from "./PriceModeSwitch";

/** What each field says when it guides: its message when left empty, and an example. */
const guidance: Record<"title" | "location" | "dateStart" | "dateEnd", { message: string; placeholder?: string }> = {
  title: { message: "Ingresa el título", placeholder: "Maratón San Sebastián 2024" },
  location: { message: "Ingresa la ubicación", placeholder: "San Sebastián, España" },
  dateStart: { message: "Selecciona la fecha de inicio" },
  dateEnd: { message: "Selecciona la fecha de fin" },
};

const wrappingRow = { display: "flex", flexWrap: "wrap", gap: 16 } as const;
const wideCell = { flex: "1 1 260px", minWidth: 260 } as const;

/**
 * An event's own fields, the same in the new-event and the edit form. A guided form, the new event's, pairs them two
 * to a row and says what each wants; the edit form stacks title and location, and an empty field there shows the
 * kit's own message.
 */
export function EventFields({ guided = false }: { guided?: boolean }) {
  const rules = (message: string) => [guided ? { required: true, message } : { required: true }];
  const hint = (field: keyof typeof guidance) => (guided ? guidance[field] : undefined);
  const cell = guided ? wideCell : undefined;
  const dateCell = guided ? wideCell : { flex: 1 };
  return (
    <>
      <div style={guided ? wrappingRow : undefined}>
        <Form.Item label="Título" name="title" rules={rules(guidance.title.message)} style={cell}>
          <Input placeholder={hint("title")?.placeholder} maxLength={TITLE_MAX} />
        </Form.Item>
        <Form.Item label="Ubicación" name="location" rules={rules(guidance.location.message)} style={cell}>
          <Input placeholder={hint("location")?.placeholder} maxLength={LOCATION_MAX} />
        </Form.Item>
      </div>
      <div style={guided ? wrappingRow : { display: "flex", gap: 16 }}>
        <Form.Item label="Fecha inicio" name="dateStart" rules={rules(guidance.dateStart.message)} style={dateCell}>
          <DateField />
        </Form.Item>
        <Form.Item label="Fecha fin" name="dateEnd" rules={rules(guidance.dateEnd.message)} style={dateCell}>
          <DateField />
        </Form.Item>
      </div>
      <Form.Item label="Precio de las fotos" name="priceMode" style={guided ? { marginTop: 8 } : undefined}>
        <PriceModeSwitch />
      </Form.Item>
    </>
  );
}
