// @vitest-environment jsdom
import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { PricingRuleEditor, type PricingRuleEditorProps } from "./PricingRuleEditor";

const RULE = {
  id: "prc-1",
  eventId: "evt-1",
  basePrice: 12.5,
  tiers: [
    { minQty: 5, discountPct: 10 },
    { minQty: 20, discountPct: 25 },
    { minQty: 50, discountPct: 40 },
  ],
  isActive: true,
};

type Rule = PricingRuleEditorProps["rule"];

function show(props: Partial<PricingRuleEditorProps> = {}) {
  const onSave = vi.fn<(rule: Rule) => Promise<void>>(() => Promise.resolve());
  const utils = render(<PricingRuleEditor rule={RULE} onSave={onSave} {...props} />);
  return { onSave, ...utils };
}

const user = () => userEvent.setup({ delay: null });
const price = () => screen.getByLabelText("Precio por foto");
const fromFields = () => screen.getAllByLabelText("Desde (fotos)");
const discountFields = () => screen.getAllByLabelText("Descuento (%)");

async function saveWith(onSave: ReturnType<typeof vi.fn>, label = "Guardar") {
  await user().click(screen.getByRole("button", { name: label }));
  await waitFor(() => expect(onSave).toHaveBeenCalled());
  return onSave.mock.lastCall?.[0] as Rule;
}

// The kit renders slowly in jsdom: a busy machine needs more than the default 5 seconds.
describe("PricingRuleEditor", { timeout: 30_000 }, () => {
  it("hands the whole working copy to the save, with the id and event of the rule given", async () => {
    const { onSave } = show();
    const u = user();
    await u.clear(price());
    await u.type(price(), "7.25");
    await u.click(screen.getByRole("switch", { name: "Activa" }));
    expect(await saveWith(onSave)).toEqual({ ...RULE, basePrice: 7.25, isActive: false });
  });

  it("brings fields into bounds when they are left, and emptied fields to their fallback", async () => {
    const { onSave } = show();
    const u = user();
    await u.clear(discountFields()[2]);
    await u.type(discountFields()[2], "150");
    await u.clear(fromFields()[0]);
    await u.clear(price());
    await u.tab();
    expect(discountFields()[2]).toHaveProperty("value", "100");
    expect(fromFields()[0]).toHaveProperty("value", "1");
    expect(price()).toHaveProperty("value", "0.00");
    const saved = await saveWith(onSave);
    expect(saved.basePrice).toBe(0);
    expect(saved.tiers).toEqual([
      { minQty: 1, discountPct: 10 },
      { minQty: 20, discountPct: 25 },
      { minQty: 50, discountPct: 100 },
    ]);
  });

  it("reads a decimal comma: the price and a discount keep their value, shown in their own form", async () => {
    const { onSave } = show();
    const u = user();
    await u.clear(price());
    await u.type(price(), "12,50");
    await u.clear(discountFields()[2]);
    await u.type(discountFields()[2], "42,5");
    await u.tab();
    expect(price()).toHaveProperty("value", "12.50");
    expect(discountFields()[2]).toHaveProperty("value", "43");
    const saved = await saveWith(onSave);
    expect(saved.basePrice).toBe(12.5);
    expect(saved.tiers[2]).toEqual({ minQty: 50, discountPct: 43 });
  });

  it("keeps a text that is not one number as typed, marks it and hands nothing on until it is mended", async () => {
    const { onSave } = show();
    const u = user();
    await u.clear(price());
    await u.type(price(), "1.250,00");
    await u.clear(fromFields()[1]);
    await u.type(fromFields()[1], "veinte");
    await u.tab();
    expect(price()).toHaveProperty("value", "1.250,00");
    expect(price().getAttribute("aria-invalid")).toBe("true");
    expect(fromFields()[1].getAttribute("aria-invalid")).toBe("true");
    await u.click(screen.getByRole("button", { name: "Guardar" }));
    await u.clear(fromFields()[1]);
    await u.type(fromFields()[1], "20");
    await u.click(screen.getByRole("button", { name: "Guardar" }));
    expect(onSave).not.toHaveBeenCalled();
    await u.clear(price());
    await u.type(price(), "1250");
    expect((await saveWith(onSave)).basePrice).toBe(1250);
    expect(price().getAttribute("aria-invalid")).toBe("false");
  });

  it("steps the price by 0.5 and a tier field by 1 with the arrow keys, never below the field's minimum", async () => {
    show({ rule: { ...RULE, basePrice: 0.5 } });
    const u = user();
    await u.click(price());
    await u.keyboard("{ArrowUp}");
    expect(price()).toHaveProperty("value", "1.00");
    await u.keyboard("{ArrowDown}{ArrowDown}{ArrowDown}");
    expect(price()).toHaveProperty("value", "0.00");
    await u.click(discountFields()[0]);
    await u.keyboard("{ArrowUp}");
    expect(discountFields()[0]).toHaveProperty("value", "11");
  });

  it.each([
    ["two tiers from the same number", 1, "5", "25"],
    ["a later tier with a smaller discount", 2, "50", "20"],
  ])("refuses %s before handing anything on", async (_case, row, from, discount) => {
    const { onSave } = show();
    const u = user();
    await u.clear(fromFields()[row]);
    await u.type(fromFields()[row], from);
    await u.clear(discountFields()[row]);
    await u.type(discountFields()[row], discount);
    await u.click(screen.getByRole("button", { name: "Guardar" }));
    expect(await screen.findByText("Los descuentos deben crecer con la cantidad de fotos.")).toBeTruthy();
    expect(onSave).not.toHaveBeenCalled();
  });

  it("appends a tier five photos past the largest, and removes exactly the confirmed row", async () => {
    const { onSave } = show();
    const u = user();
    await u.click(screen.getByRole("button", { name: "Añadir descuento" }));
    expect(fromFields().map((f) => (f as HTMLInputElement).value)).toEqual(["5", "20", "50", "55"]);
    expect(discountFields().map((f) => (f as HTMLInputElement).value)).toEqual(["10", "25", "40", "10"]);
    await u.click(screen.getAllByRole("button", { name: "Quitar descuento" })[1]);
    await u.click(await screen.findByRole("button", { name: "Quitar" }));
    // The appended 10 % would undercut the 40 % before it.
    await u.clear(discountFields()[2]);
    await u.type(discountFields()[2], "45");
    expect((await saveWith(onSave)).tiers).toEqual([
      { minQty: 5, discountPct: 10 },
      { minQty: 50, discountPct: 40 },
      { minQty: 55, discountPct: 45 },
    ]);
  });

  it("shows the empty text without tiers, and adds the first from 5 photos at 10 %", async () => {
    show({ rule: { ...RULE, tiers: [] } });
    expect(screen.getByText("Sin descuentos por volumen")).toBeTruthy();
    await user().click(screen.getByRole("button", { name: "Añadir descuento" }));
    expect(fromFields().map((f) => (f as HTMLInputElement).value)).toEqual(["5"]);
    expect(discountFields().map((f) => (f as HTMLInputElement).value)).toEqual(["10"]);
  });

  it.each([
    [{}, "Guardar"],
    [{ isNew: true }, "Crear regla"],
    [{ isNew: true, saveLabel: "Fijar precio" }, "Fijar precio"],
  ])("labels the save %j as %s", (props, label) => {
    show(props);
    expect(screen.getByRole("button", { name: label })).toBeTruthy();
  });

  it.each([
    ["canDelete without onDelete", { canDelete: true }, false],
    ["onDelete without canDelete", { onDelete: () => Promise.resolve() }, false],
    ["both", { canDelete: true, onDelete: () => Promise.resolve() }, true],
  ])("offers deletion with %s: %j", (_case, props, offered) => {
    show(props);
    expect(screen.queryByRole("button", { name: "Eliminar regla" }) !== null).toBe(offered);
  });

  it("keeps the bubble open with its button busy until the deletion settles", async () => {
    let finish = () => {};
    const onDelete = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    show({ canDelete: true, onDelete, deleteHint: "El evento vuelve a usar tu precio por defecto." });
    const u = user();
    await u.click(screen.getByRole("button", { name: "Eliminar regla" }));
    const bubble = (await screen.findByText("¿Eliminar esta regla?")).closest(".ant-popover") as HTMLElement;
    expect(within(bubble).getByText("El evento vuelve a usar tu precio por defecto.")).toBeTruthy();
    await u.click(within(bubble).getByRole("button", { name: "Eliminar" }));
    expect(onDelete).toHaveBeenCalledOnce();
    await waitFor(() =>
      expect(within(bubble).getByRole("button", { name: /Eliminar/ }).className).toContain("loading"),
    );
    finish();
    await waitFor(() => expect(bubble.className).toMatch(/hidden/));
  });

  it("keeps edits across a redraw with the same rule, and starts over from another rule", async () => {
    function Caller() {
      const [rule, setRule] = useState<Rule>(RULE);
      const [, redraw] = useState(0);
      return (
        <>
          <button onClick={() => redraw((n) => n + 1)}>redraw</button>
          <button onClick={() => setRule({ ...RULE, basePrice: 30 })}>reload</button>
          <PricingRuleEditor rule={rule} onSave={() => Promise.resolve()} />
        </>
      );
    }
    render(<Caller />);
    const u = user();
    await u.clear(price());
    await u.type(price(), "8");
    await u.tab();
    await u.click(screen.getByRole("button", { name: "redraw" }));
    expect(price()).toHaveProperty("value", "8.00");
    await u.click(screen.getByRole("button", { name: "reload" }));
    expect(price()).toHaveProperty("value", "30.00");
  });
});
