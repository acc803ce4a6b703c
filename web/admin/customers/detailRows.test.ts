import { expect, it } from "vitest";
import { countText } from "../../format";
import { accountRows, subscriptionRows } from "./detailRows";

it.each([
  [
    "an active account with WhatsApp",
    { email: "ana@x.test", whatsappNumber: "+58414", isActive: true, createdAt: "2024-11-02T23:59:00-04:00" },
    ["ana@x.test", "+58414", "Activo", "2024-11-02"],
  ],
  [
    "an inactive account without WhatsApp",
    { email: "maria@x.test", whatsappNumber: "", isActive: false, createdAt: "2025-01-05T00:00:00Z" },
    ["maria@x.test", "—", "Inactivo", "2025-01-05"],
  ],
])("account card: %s", (_case, account, values) => {
  const rows = accountRows(account);
  expect(rows.map((r) => r.label)).toEqual(["Email", "WhatsApp", "Estado", "Registro"]);
  expect(rows.map((r) => r.value)).toEqual(values);
});

it("subscription card", () => {
  const rows = subscriptionRows({
    plan: { code: "pro", name: "Profesional", maxPhotos: 20000, overageBlockSize: 2500, overagePriceCents: 1500 },
    startedAt: "2025-01-10T12:00:00.000Z",
    expiresAt: "2025-02-09T12:00:00.000Z",
  });
  expect(rows).toEqual([
    { label: "Plan", value: "Profesional (pro)" },
    { label: "Fotos incluidas", value: countText(20000) },
    { label: "Inicio", value: "2025-01-10" },
    { label: "Vence", value: "2025-02-09" },
    { label: "Bloque de sobreprecio", value: `${countText(2500)} fotos · 15.00 $/mes` },
  ]);
});
