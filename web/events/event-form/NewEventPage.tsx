import { Button, Card, Form, Typography, message } from "antd";
import { useMemo, useRef, useState } from "react";
import { useNavigate } from "react-router";
import {
  errorText,
  homePathForRole,
  isQuotaExceeded,
  useAction,
  useAuth,
  useLoadedValue,
  useStillHere,
} from "../../api";
import { BackButton } from "../list/BackButton";
import { eventsApi, pricingApi } from "../api";
import { CoverChooser } from "./CoverChooser";
import { CoverFrame } from "./CoverFrame";
import { EventFields } from "./EventFields";
import { createEventRequest, type EventFormValues } from "./eventRequests";
import { newPricingRule } from "../pricing/newPricingRule";
import { effectivePriceHint, fixedPriceLine } from "../pricing/priceTexts";
import { PricingRuleEditor } from "../pricing/PricingRuleEditor";
import type { PricingRule } from "../types";
import { useChosenCover } from "./useChosenCover";

const note = { fontSize: 12 } as const;

const loadEffectivePrice = async () => (await pricingApi.defaults()).effective;

/** Creates an event, then its own price when one was fixed, then uploads its cover, and opens it. */
export function NewEventPage() {
  const { user } = useAuth();
  const home = homePathForRole(user?.role);
  const navigate = useNavigate();
  const actions = useAction();
  // The form submits on Enter too, where a busy button cannot stop it. After a creation the form stays on screen
  // until the event's page is drawn, which takes seconds on a busy machine: from then on it is never sent again.
  const created = useRef(false);
  const stillHere = useStillHere();
  const { cover, choose: chooseCover } = useChosenCover();
  // A failed load keeps nothing and says nothing: the editor starts at the starting price.
  const { value: effective } = useLoadedValue(loadEffectivePrice);
  const [fixedRule, setFixedRule] = useState<PricingRule>();

  // The editor starts over only when this changes: the effective price arrived, or a price was fixed.
  const editorRule = useMemo(() => fixedRule ?? newPricingRule("", effective), [fixedRule, effective]);

  const fixPrice = async (rule: PricingRule) => {
    setFixedRule(rule);
    void message.success("Precio fijado. Se guardará al crear el evento.", 3);
  };

  // After the event exists, a price or a cover that fails is a warning: the new event still opens.
  const completeEvent = async (id: string) => {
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
  };

  const create = async (values: EventFormValues) => {
    const outcome = await actions.run(
      "create",
      async () => {
        if (created.current) return undefined;
        const built = createEventRequest(values);
        if ("refusal" in built) {
          void message.error(built.refusal);
          return undefined;
        }
        const onThisPage = stillHere();
        const id = (await eventsApi.create(built.request)).event.id;
        created.current = true;
        await completeEvent(id);
        return { id, onThisPage };
      },
      {
        success: (done) => (done ? "Evento creado" : null),
        failure: (error) =>
          isQuotaExceeded(error) ? { text: errorText(error, "Cuota excedida"), seconds: 6 } : "Error al crear evento",
      },
    );
    if (outcome.state === "done" && outcome.value?.onThisPage()) void navigate(`${home}/${outcome.value.id}`);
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
          <EventFields guided />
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
          <Button type="primary" htmlType="submit" loading={actions.busy("create")}>
            Crear Evento
          </Button>
        </Form>
      </Card>
    </div>
  );
}
