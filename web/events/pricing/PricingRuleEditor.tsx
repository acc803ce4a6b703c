import { Button, Popconfirm, Space, Switch, Table, Typography, message } from "antd";
import { Plus, Save, Trash2 } from "lucide-react";
import { useRef, useState } from "react";
import { NumberTextField } from "./NumberTextField";
import {
  BASE_PRICE_FIELD,
  BASE_PRICE_STEP,
  DISCOUNT_PCT_FIELD,
  MIN_QTY_FIELD,
  TIERS_MUST_GROW,
  fieldText,
  nextTier,
  settleText,
  settleTier,
  tiersGrow,
  type DraftTier,
  type NumberField,
  type Tier,
} from "./pricingRuleEdits";
import type { PricingRule } from "../types";

export interface PricingRuleEditorProps {
  rule: PricingRule;
  isNew?: boolean;
  onSave: (rule: PricingRule) => Promise<void>;
  onDelete?: () => Promise<void>;
  canDelete?: boolean;
  deleteHint?: string;
  saveLabel?: string;
}

interface KeyedTier extends DraftTier {
  key: number;
}

interface Draft {
  basePrice: string;
  isActive: boolean;
  tiers: KeyedTier[];
}

const muted = { fontSize: 12 } as const;

// Rows need keys that survive the removal of a row above them; tiers have no id of their own.
let tierKeys = 0;
const keyed = (tier: Tier): KeyedTier => ({
  minQty: fieldText(tier.minQty, MIN_QTY_FIELD),
  discountPct: fieldText(tier.discountPct, DISCOUNT_PCT_FIELD),
  key: ++tierKeys,
});

function draftOf(rule: PricingRule): Draft {
  return {
    basePrice: fieldText(rule.basePrice, BASE_PRICE_FIELD),
    isActive: rule.isActive,
    tiers: rule.tiers.map(keyed),
  };
}

/** The tiers as they would be saved, or undefined while a field holds a text it refuses. */
function settledTiers(tiers: readonly DraftTier[]): Tier[] | undefined {
  const settled = tiers.map(settleTier);
  return settled.every((tier) => tier !== undefined) ? settled : undefined;
}

/**
 * Edits a working copy of one price rule and hands the whole copy to the caller's save; it talks to no back end. The
 * copy starts over whenever the caller hands another rule object, so callers keep the object stable across redraws.
 */
export function PricingRuleEditor({
  rule,
  isNew,
  onSave,
  onDelete,
  canDelete,
  deleteHint,
  saveLabel,
}: PricingRuleEditorProps) {
  const [shownRule, setShownRule] = useState(rule);
  const [draft, setDraft] = useState(() => draftOf(rule));
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);
  // One save or deletion at a time, however its button is pressed.
  const busy = useRef(false);
  if (rule !== shownRule) {
    setShownRule(rule);
    setDraft(draftOf(rule));
  }

  const setTier = (key: number, change: (tier: KeyedTier) => KeyedTier) =>
    setDraft((d) => ({ ...d, tiers: d.tiers.map((t) => (t.key === key ? change(t) : t)) }));

  const save = async () => {
    if (busy.current) return;
    // A refused text is marked in its field and nothing is handed on.
    const basePrice = settleText(draft.basePrice, BASE_PRICE_FIELD);
    const tiers = settledTiers(draft.tiers);
    if (basePrice === undefined || tiers === undefined) return;
    if (!tiersGrow(tiers)) {
      void message.error(TIERS_MUST_GROW);
      return;
    }
    busy.current = true;
    setSaving(true);
    try {
      await onSave({ id: rule.id, eventId: rule.eventId, basePrice, tiers, isActive: draft.isActive });
    } catch {
      // Callers report their own failures; the busy state still ends.
    } finally {
      busy.current = false;
      setSaving(false);
    }
  };

  const tierField = (key: "minQty" | "discountPct", title: string, field: NumberField) => ({
    title,
    width: 150,
    render: (_: unknown, tier: KeyedTier) => (
      <NumberTextField
        label={title}
        field={field}
        step={1}
        text={tier[key]}
        onText={(text) => setTier(tier.key, (t) => ({ ...t, [key]: text }))}
      />
    ),
  });

  const columns = [
    tierField("minQty", "Desde (fotos)", MIN_QTY_FIELD),
    tierField("discountPct", "Descuento (%)", DISCOUNT_PCT_FIELD),
    {
      width: 70,
      render: (_: unknown, tier: KeyedTier) => (
        <Popconfirm
          title="¿Quitar este descuento?"
          okText="Quitar"
          cancelText="Cancelar"
          onConfirm={() => setDraft((d) => ({ ...d, tiers: d.tiers.filter((t) => t.key !== tier.key) }))}
        >
          <Button type="text" danger aria-label="Quitar descuento" icon={<Trash2 strokeWidth={2} />} />
        </Popconfirm>
      ),
    },
  ];

  const remove = async () => {
    if (!onDelete || busy.current) return;
    busy.current = true;
    setDeleting(true);
    try {
      await onDelete();
    } catch {
      // As for the save: the caller has reported it.
    } finally {
      busy.current = false;
      setDeleting(false);
    }
  };

  // A tier whose field holds a refused text counts for nothing here; the save will refuse it anyway.
  const addTier = () =>
    setDraft((d) => {
      const known = d.tiers.map(settleTier).filter((tier) => tier !== undefined);
      return { ...d, tiers: [...d.tiers, keyed(nextTier(known))] };
    });

  return (
    <Space orientation="vertical" size="middle" style={{ width: "100%" }}>
      <Space wrap size="large" align="start">
        <Space orientation="vertical" size={4}>
          <Typography.Text type="secondary" style={muted}>
            Precio por foto
          </Typography.Text>
          <Space.Compact>
            <NumberTextField
              label="Precio por foto"
              field={BASE_PRICE_FIELD}
              step={BASE_PRICE_STEP}
              text={draft.basePrice}
              onText={(basePrice) => setDraft((d) => ({ ...d, basePrice }))}
              style={{ width: 120 }}
            />
            <Space.Addon>$</Space.Addon>
          </Space.Compact>
        </Space>
        <Space orientation="vertical" size={4}>
          <Typography.Text type="secondary" style={muted}>
            Activa
          </Typography.Text>
          <Switch
            aria-label="Activa"
            checked={draft.isActive}
            onChange={(isActive) => setDraft((d) => ({ ...d, isActive }))}
          />
        </Space>
      </Space>
      <div>
        <Typography.Text strong style={{ display: "block", marginBottom: 8 }}>
          Descuentos por cantidad
        </Typography.Text>
        <Table<KeyedTier>
          size="small"
          rowKey="key"
          pagination={false}
          dataSource={draft.tiers}
          columns={columns}
          locale={{ emptyText: "Sin descuentos por volumen" }}
          style={{ maxWidth: 370 }}
          summary={() => (
            <Table.Summary.Row>
              <Table.Summary.Cell index={0} colSpan={2}>
                <Button size="small" type="dashed" icon={<Plus strokeWidth={2} />} onClick={addTier}>
                  Añadir descuento
                </Button>
              </Table.Summary.Cell>
            </Table.Summary.Row>
          )}
        />
      </div>
      <Space wrap>
        <Button type="primary" icon={<Save strokeWidth={2} />} loading={saving} onClick={() => void save()}>
          {saveLabel ?? (isNew ? "Crear regla" : "Guardar")}
        </Button>
        {canDelete && onDelete && (
          <Popconfirm
            title="¿Eliminar esta regla?"
            description={deleteHint ?? "La regla se quitará y dejará de aplicarse."}
            okText="Eliminar"
            cancelText="Cancelar"
            onConfirm={remove}
          >
            <Button danger icon={<Trash2 strokeWidth={2} />} loading={deleting}>
              Eliminar regla
            </Button>
          </Popconfirm>
        )}
      </Space>
    </Space>
  );
}
