import { Button, Card, Form, Input, Typography, message } from "antd";
import { useEffect, useMemo, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { errorText, homePathForRole, isQuotaExceeded, useAuth } from "../api";
import { BackButton } from "./BackButton";
import { eventsApi, pricingApi } from "./api";
import { CoverChooser } from "./CoverChooser";
import { CoverFrame } from "./CoverFrame";
import { DateField } from "./DateField";
import { createEventRequest, type EventFormValues } from "./eventRequests";
import { newPricingRule } from "./newPricingRule";
import { PriceModeSwitch } from "./PriceModeSwitch";
import { effectivePriceHint, fixedPriceLine } from "./priceTexts";
import { PricingRuleEditor } from "./PricingRuleEditor";
import { readDataUrl } from "./readDataUrl";
import type { EffectivePrice, PricingRule } from "./types";
import { useStillHere } from "./useStillHere";

const row = { display: "flex", flexWrap: "wrap", gap: 16 } as const;
const cell = { flex: "1 1 260px", minWidth: 260 } as const;
const note = { fontSize: 12 } as const;

/** Creates an event, then its own price when one was fixed, then uploads its cover, and opens it. */
export function NewEventPage() {
  const { user } = useAuth();
  const home = homePathForRole(user?.role);
  const navigate = useNavigate();
  const [submitting, setSubmitting] = useState(false);
  // The form submits on Enter too, where a busy button cannot stop it. After a creation the form stays on screen
  // until the event's page is drawn, which takes seconds on a busy machine: the guard stays held until then.
  const creating = useRef(false);
  const stillHere = useStillHere();
  const [cover, setCover] = useState<{ file: File; preview: string }>();
  const [effective, setEffective] = useState<EffectivePrice | null>();
  const [fixedRule, setFixedRule] = useState<PricingRule>();

  useEffect(() => {
    let shown = true;
    pricingApi.defaults().then(
      (answer) => {
        if (shown) setEffective(answer?.effective ?? null);
      },
      () => undefined,
    );
    return () => {
      shown = false;
    };
  }, []);

  // The editor starts over only when this changes: the effective price arrived, or a price was fixed.
  const editorRule = useMemo(() => fixedRule ?? newPricingRule("", effective), [fixedRule, effective]);

  const fixPrice = async (rule: PricingRule) => {
    setFixedRule(rule);
    void message.success("Precio fijado. Se guardará al crear el evento.", 3);
  };

  const chooseCover = async (file: File) => {
    if (!file.type.startsWith("image/")) {
      void message.error("La portada debe ser una imagen");
      return;
    }
    const preview = await readDataUrl(file);
    setCover({ file, preview });
  };

  const create = async (values: EventFormValues) => {
    if (creating.current) return;
    const outcome = createEventRequest(values);
    if ("refusal" in outcome) {
      void message.error(outcome.refusal);
      return;
    }
    creating.current = true;
    setSubmitting(true);
    const onThisPage = stillHere();
    let id: string;
    try {
      id = (await eventsApi.create(outcome.request)).event.id;
    } catch (error) {
      if (isQuotaExceeded(error)) void message.error(errorText(error, "Cuota excedida"), 6);
      else void message.error("Error al crear evento");
      creating.current = false;
      setSubmitting(false);
      return;
    }
    // The event exists: this form has done its work and is never sent again, whatever follows.
    if (fixedRule) {
      const { basePrice, tiers, isActive } = fixedRule;
      try {
        await pricingApi.create({ eventId: id, basePrice, tiers, isActive });
      } catch (error) {
        void message.warning(errorText(error, "No se pudo guardar el precio"), 5);
      }
    }
    if (cover) {
      try {
        await eventsApi.uploadCover(id, cover.file);
      } catch (error) {
        void message.warning(errorText(error, "No se pudo subir la portada"), 5);
      }
    }
    void message.success("Evento creado");
    if (onThisPage()) void navigate(`${home}/${id}`);
  };

  return (
    <div data-screen="new-event">
      <BackButton home={home} />
      <Card>
        <Typography.Title level={4} style={{ marginTop: 0 }}>
          Nuevo Evento
        </Typography.Title>
        <Form<EventFormValues>
          layout="vertical"
          autoComplete="off"
          style={{ maxWidth: 760 }}
          initialValues={{ priceMode: "public" }}
          onFinish={(values) => void create(values)}
        >
          <div style={row}>
            <Form.Item
              label="Título"
              name="title"
              rules={[{ required: true, message: "Ingresa el título" }]}
              style={cell}
            >
              <Input placeholder="Maratón San Sebastián 2024" />
            </Form.Item>
            <Form.Item
              label="Ubicación"
              name="location"
              rules={[{ required: true, message: "Ingresa la ubicación" }]}
              style={cell}
            >
              <Input placeholder="San Sebastián, España" />
            </Form.Item>
          </div>
          <div style={row}>
            <Form.Item
              label="Fecha inicio"
              name="dateStart"
              rules={[{ required: true, message: "Selecciona la fecha de inicio" }]}
              style={cell}
            >
              <DateField />
            </Form.Item>
            <Form.Item
              label="Fecha fin"
              name="dateEnd"
              rules={[{ required: true, message: "Selecciona la fecha de fin" }]}
              style={cell}
            >
              <DateField />
            </Form.Item>
          </div>
          <Form.Item label="Precio de las fotos" name="priceMode" style={{ marginTop: 8 }}>
            <PriceModeSwitch />
          </Form.Item>
          <div style={{ marginTop: 24, marginBottom: 24 }}>
            <Typography.Text strong style={{ display: "block" }}>
              Precio por foto
            </Typography.Text>
            <Typography.Paragraph type="secondary" style={note}>
              {effectivePriceHint(effective)}
            </Typography.Paragraph>
            {/* The editor's own fields keep Enter from submitting the whole event. */}
            <PricingRuleEditor rule={editorRule} onSave={fixPrice} saveLabel="Fijar precio" />
            {fixedRule && (
              <Typography.Paragraph type="success" style={{ ...note, marginTop: 8 }}>
                {fixedPriceLine(fixedRule)}
              </Typography.Paragraph>
            )}
          </div>
          <Form.Item label="Portada" style={{ marginTop: 24 }}>
            <CoverFrame source={cover?.preview} />
            <div style={{ marginTop: 8 }}>
              <CoverChooser onChoose={(file) => void chooseCover(file)} />
            </div>
            <Typography.Paragraph type="secondary" style={{ ...note, marginTop: 8, marginBottom: 0 }}>
              La portada se sube al terminar de crear el evento. Puedes cambiarla después desde la edición.
            </Typography.Paragraph>
          </Form.Item>
          <Button type="primary" htmlType="submit" loading={submitting}>
            Crear Evento
          </Button>
        </Form>
      </Card>
    </div>
  );
}
