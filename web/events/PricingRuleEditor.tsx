import { Button, InputNumber, Popconfirm, Space, Switch, Table, Typography } from "antd";
import { Plus, Save, Trash2 } from "lucide-react";
import { useState } from "react";
import {
  BASE_PRICE_FIELD,
  DISCOUNT_PCT_FIELD,
  MIN_QTY_FIELD,
  nextTier,
  settleNumber,
  settleTier,
  type DraftTier,
  type NumberField,
} from "./pricingRuleEdits";
import type { PricingRule } from "./types";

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
  basePrice: number | null;
  isActive: boolean;
  tiers: KeyedTier[];
}

const muted = { fontSize: 12 } as const;

// Rows need keys that survive the removal of a row above them; tiers have no id of their own.
let tierKeys = 0;
const keyed = (tier: DraftTier): KeyedTier => ({ ...tier, key: ++tierKeys });

function draftOf(rule: PricingRule): Draft {
  return { basePrice: rule.basePrice, isActive: rule.isActive, tiers: rule.tiers.map(keyed) };
}

/**
 * Edits a working copy of one price rule and hands the whole copy to the caller's save; it talks to no back end. The
 * copy starts over whenever the caller hands another rule object, so callers keep the object stable across redraws.
 */
export function PricingRuleEditor({ rule, isNew, onSave, onDelete, canDelete, deleteHint, saveLabel }: PricingRuleEditorProps) {
  const [shownRule, setShownRule] = useState(rule);
  const [draft, setDraft] = useState(() => draftOf(rule));
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);
  if (rule !== shownRule) {
    setShownRule(rule);
    setDraft(draftOf(rule));
  }

  const setTier = (key: number, change: (tier: KeyedTier) => KeyedTier) =>
    setDraft((d) => ({ ...d, tiers: d.tiers.map((t) => (t.key === key ? change(t) : t)) }));

  const save = async () => {
    setSaving(true);
    try {
      await onSave({
        id: rule.id,
        eventId: rule.eventId,
        basePrice: settleNumber(draft.basePrice, BASE_PRICE_FIELD),
        tiers: draft.tiers.map(settleTier),
        isActive: draft.isActive,
      });
    } catch {
      // Callers report their own failures; the busy state still ends.
    } finally {
      setSaving(false);
    }
  };

  const tierField = (key: "minQty" | "discountPct", title: string, field: NumberField) => ({
    title,
    width: 150,
    render: (_: unknown, tier: KeyedTier) => (
      <InputNumber
        aria-label={title}
        min={field.min}
        max={field.max}
        precision={field.decimals}
        value={tier[key]}
        onChange={(value) => setTier(tier.key, (t) => ({ ...t, [key]: value }))}
        onBlur={() => setTier(tier.key, (t) => ({ ...t, [key]: settleNumber(t[key], field) }))}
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
    if (!onDelete) return;
    setDeleting(true);
    try {
      await onDelete();
    } catch {
      // As for the save: the caller has reported it.
    } finally {
      setDeleting(false);
    }
  };

  const addTier = () => setDraft((d) => ({ ...d, tiers: [...d.tiers, keyed(nextTier(d.tiers.map(settleTier)))] }));

  return (
    <Space orientation="vertical" size="middle" style={{ width: "100%" }}>
      <Space wrap size="large" align="start">
        <Space orientation="vertical" size={4}>
          <Typography.Text type="secondary" style={muted}>
            Precio por foto
          </Typography.Text>
          <Space.Compact>
            <InputNumber
              aria-label="Precio por foto"
              min={BASE_PRICE_FIELD.min}
              step={0.5}
              precision={BASE_PRICE_FIELD.decimals}
              value={draft.basePrice}
              onChange={(value) => setDraft((d) => ({ ...d, basePrice: value }))}
              onBlur={() => setDraft((d) => ({ ...d, basePrice: settleNumber(d.basePrice, BASE_PRICE_FIELD) }))}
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
