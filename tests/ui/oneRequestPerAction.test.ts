import type { Locator, Page } from "@playwright/test";
import { OPERATOR, PHOTOGRAPHER } from "./support/accounts";
import { expect } from "./support/fixtures";
import { hostCalls } from "./support/fakeHost";
import { holdApi } from "./support/heldApi";
import { test, type OwnBackend } from "./support/ownBackend";
import { FakeDisk, freshEvent, openAlbumRow, registerPhotos } from "./support/uploadFixtures";
import { scaled } from "../waits";

// Every button and every Enter path of the upload wizard, the album photo viewer, the customers
// page and the orders page sends one request while its last one is still running. Each case holds
// that request back, repeats the input, and counts what reached the back end or the host.

type Input = "doble clic" | "Enter ×6";

/** What a case has set up: the control to use, the count of its requests, and the held answer's release. */
interface Armed {
  target: Locator;
  sent: () => Promise<number>;
  release: () => void;
}

interface Case<Backend = undefined> {
  action: string;
  inputs: Input[];
  arm: (page: Page, backend: Backend) => Promise<Armed>;
}

async function repeat(page: Page, target: Locator, input: Input) {
  if (input === "doble clic") {
    await target.dblclick();
    return;
  }
  await target.focus();
  for (let i = 0; i < 6; i += 1) await page.keyboard.press("Enter");
}

function gate() {
  let open!: () => void;
  const promise = new Promise<void>((resolve) => (open = resolve));
  return { promise, open };
}

const wizard = (page: Page) => page.locator(".ant-modal").filter({ hasText: "Subir fotos a" });
const viewer = (page: Page) => page.locator(".ant-modal").filter({ hasText: "Fotos de" });
const bubble = (page: Page) => page.locator(".ant-popover:visible");
const tableRow = (page: Page, text: string) =>
  page.locator("main .ant-table-tbody > tr.ant-table-row").filter({ hasText: text });
const card = (page: Page, title: string) =>
  page.locator(".ant-card").filter({ has: page.locator(".ant-card-head-title", { hasText: title }) });
const hostCount = (page: Page, name: string) => async () =>
  (await hostCalls(page)).filter((c) => c.name === name).length;

async function heldApi(page: Page, method: string, path: string, alreadyPassed = 0) {
  const held = await holdApi(page, method, path);
  return {
    sent: async () => held.arrivals() - alreadyPassed,
    release: () => {
      while (held.waiting() > 0) held.answer();
    },
    held,
  };
}

/** The upload harness at its bib step, with the photos of the default folder converted. */
async function wizardAtBibStep(page: Page, disk = new FakeDisk()) {
  const event = await freshEvent();
  await disk.install(page);
  await openAlbumRow(page, event);
  await page.getByRole("button", { name: "Subir fotos" }).click();
  await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
  await expect(wizard(page).getByText("Configura los dorsales del evento")).toBeVisible();
  return event;
}

async function viewerOf(page: Page, photos: number) {
  const event = await freshEvent();
  await registerPhotos(event, photos);
  await new FakeDisk().install(page);
  await openAlbumRow(page, event);
  return event;
}

async function customersAs(page: Page, backend: OwnBackend) {
  await backend.signIn(page, OPERATOR);
  await page.goto("/admin/users");
  await expect(tableRow(page, "Lucía Márquez")).toBeVisible();
}

async function ordersAs(page: Page, backend: OwnBackend) {
  await backend.signIn(page, PHOTOGRAPHER);
  await page.goto("/admin/orders");
  await expect(tableRow(page, "María Gil")).toBeVisible();
}

const uploadCases: Case[] = [
  {
    action: 'wizard: "Subir fotos" asks for the bib configuration',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page) => {
      const event = await freshEvent();
      await new FakeDisk().install(page);
      const load = await heldApi(page, "GET", `/events/${event.id}/dorsal-config`);
      await openAlbumRow(page, event);
      return { target: page.getByRole("button", { name: "Subir fotos" }), ...load };
    },
  },
  {
    action: 'wizard: "Elegir carpeta" opens the folder picker',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page) => {
      const disk = new FakeDisk();
      const picked = gate();
      disk.picked = picked.promise.then(() => ({ json: null }));
      const event = await freshEvent();
      await disk.install(page);
      await openAlbumRow(page, event);
      await page.getByRole("button", { name: "Subir fotos" }).click();
      return {
        target: wizard(page).getByRole("button", { name: "Elegir carpeta" }),
        sent: hostCount(page, "plugin:dialog|open"),
        release: picked.open,
      };
    },
  },
  {
    action: "wizard: a photo of the strip is read",
    inputs: ["doble clic"],
    arm: async (page) => {
      const disk = new FakeDisk();
      const read = gate();
      disk.read = () => read.promise.then(() => ({ status: 400, json: "Failed to read file: gone" }));
      await wizardAtBibStep(page, disk);
      return {
        target: wizard(page).getByTestId("photo-strip").getByRole("img", { name: "a.jpg" }),
        sent: hostCount(page, "read_local_file"),
        release: read.open,
      };
    },
  },
  {
    action: 'wizard: "Continuar" saves the bib configuration',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page) => {
      const disk = new FakeDisk();
      const event = await freshEvent();
      await disk.install(page);
      const save = await heldApi(page, "POST", `/events/${event.id}/dorsal-config`);
      await openAlbumRow(page, event);
      await page.getByRole("button", { name: "Subir fotos" }).click();
      await wizard(page).getByRole("button", { name: "Elegir carpeta" }).click();
      return { target: wizard(page).getByRole("button", { name: "Continuar" }), ...save };
    },
  },
  {
    action: 'wizard: "Descartar" after "Cerrar" in the bib step removes the conversions',
    inputs: ["doble clic"],
    arm: async (page) => {
      const disk = new FakeDisk();
      const cleanup = gate();
      disk.cleanup = cleanup.promise.then(() => ({ json: null }));
      await wizardAtBibStep(page, disk);
      // The converted photos would be lost: "Cerrar" asks first, and a second press asks nothing more.
      await wizard(page).getByRole("button", { name: "Cerrar" }).dblclick();
      await expect(page.locator(".ant-modal-confirm")).toHaveCount(1);
      return {
        target: page.locator(".ant-modal-confirm").getByRole("button", { name: "Descartar" }),
        sent: hostCount(page, "cleanup_conversions"),
        release: cleanup.open,
      };
    },
  },
  {
    action: 'viewer: "Ver fotos" loads the first page',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page) => {
      const event = await freshEvent();
      await new FakeDisk().install(page);
      const pages = await heldApi(page, "GET", `/photos/album/${event.album.id}/admin**`);
      await openAlbumRow(page, event);
      return { target: page.getByRole("button", { name: "Ver fotos" }), ...pages };
    },
  },
  {
    action: 'viewer: "Cargar más" loads the next page',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page) => {
      const event = await viewerOf(page, 101);
      const pages = await heldApi(page, "GET", `/photos/album/${event.album.id}/admin**`, 1);
      await page.getByRole("button", { name: "Ver fotos" }).click();
      await expect.poll(() => pages.held.waiting()).toBe(1);
      pages.held.answer();
      return { target: viewer(page).getByRole("button", { name: /Cargar más/ }), ...pages };
    },
  },
  {
    action: 'viewer: "Eliminar" in the bubble deletes the photo',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page) => {
      await viewerOf(page, 1);
      const deletion = await heldApi(page, "DELETE", "/photos/*");
      await page.getByRole("button", { name: "Ver fotos" }).click();
      await viewer(page).getByTestId("photo-tile").locator("button").nth(1).click();
      return { target: bubble(page).getByRole("button", { name: "Eliminar" }), ...deletion };
    },
  },
];

const adminCases: Case<OwnBackend>[] = [
  {
    action: 'customers: "Actualizar" reloads the list',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await customersAs(page, backend);
      const list = await heldApi(page, "GET", "/users");
      return { target: page.getByRole("button", { name: "Actualizar" }), ...list };
    },
  },
  {
    action: "customers: a row opens the account's detail",
    inputs: ["doble clic"],
    arm: async (page, backend) => {
      await customersAs(page, backend);
      const detail = await heldApi(page, "GET", "/users/usr-lucia/quota");
      return { target: tableRow(page, "Lucía Márquez").locator("td").first(), ...detail };
    },
  },
  {
    action: 'customers: "Gestionar" opens the account\'s detail',
    inputs: ["Enter ×6"],
    arm: async (page, backend) => {
      await customersAs(page, backend);
      const detail = await heldApi(page, "GET", "/users/usr-lucia/quota");
      return { target: tableRow(page, "Lucía Márquez").getByRole("button", { name: "Gestionar" }), ...detail };
    },
  },
  {
    action: 'customers: "Renovar" assigns the plan',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await customersAs(page, backend);
      const assignment = await heldApi(page, "PATCH", "/users/usr-lucia/subscription");
      await tableRow(page, "Lucía Márquez").click();
      await expect(card(page, "Asignar plan").getByRole("button")).toHaveText("Renovar");
      return { target: card(page, "Asignar plan").getByRole("button"), ...assignment };
    },
  },
  {
    action: 'customers: "Previsualizar" runs the dry run',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await customersAs(page, backend);
      const cleanup = await heldApi(page, "POST", "/events/retention/cleanup");
      return {
        target: card(page, "Retención de eventos archivados").getByRole("button", { name: "Previsualizar" }),
        ...cleanup,
      };
    },
  },
  {
    action: 'customers: "Purgar" in the bubble runs the clean-up',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await customersAs(page, backend);
      const retention = card(page, "Retención de eventos archivados");
      const cleanup = await heldApi(page, "POST", "/events/retention/cleanup", 1);
      await retention.getByRole("button", { name: "Previsualizar" }).click();
      await expect.poll(() => cleanup.held.waiting()).toBe(1);
      cleanup.held.answer();
      await retention.getByRole("button", { name: "Ejecutar limpieza" }).click();
      return { target: bubble(page).getByRole("button", { name: "Purgar" }), ...cleanup };
    },
  },
  {
    action: 'orders: "Actualizar" reloads the list',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await ordersAs(page, backend);
      const list = await heldApi(page, "GET", "/orders");
      return { target: page.getByRole("button", { name: "Actualizar" }), ...list };
    },
  },
  {
    action: 'orders: "Completar" in the row\'s bubble completes the order',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await ordersAs(page, backend);
      const change = await heldApi(page, "PATCH", "/orders/ord-1005/complete");
      await tableRow(page, "María Gil").getByRole("button", { name: "Completar" }).click();
      return { target: bubble(page).getByRole("button", { name: "Completar" }), ...change };
    },
  },
  {
    action: 'orders: "Cancelar" in the row\'s bubble cancels the order',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await ordersAs(page, backend);
      const change = await heldApi(page, "PATCH", "/orders/ord-1005/cancel");
      await tableRow(page, "María Gil").getByRole("button", { name: "Cancelar" }).click();
      return { target: bubble(page).getByRole("button", { name: "Cancelar" }), ...change };
    },
  },
  {
    action: 'orders: "Completar" in the drawer completes the order',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await ordersAs(page, backend);
      const change = await heldApi(page, "PATCH", "/orders/ord-1005/complete");
      await tableRow(page, "María Gil").getByRole("button", { name: "Ver" }).click();
      return { target: page.locator(".ant-drawer-body").getByRole("button", { name: "Completar" }), ...change };
    },
  },
  {
    action: 'orders: "Cancelar" in the drawer\'s bubble cancels the order',
    inputs: ["doble clic", "Enter ×6"],
    arm: async (page, backend) => {
      await ordersAs(page, backend);
      const change = await heldApi(page, "PATCH", "/orders/ord-1005/cancel");
      await tableRow(page, "María Gil").getByRole("button", { name: "Ver" }).click();
      await page.locator(".ant-drawer-body").getByRole("button", { name: "Cancelar" }).click();
      return { target: bubble(page).getByRole("button", { name: "Cancelar" }), ...change };
    },
  },
];

// Pages with drawers, bubbles and a held request need more than the default on a busy machine.
test.describe.configure({ timeout: scaled(60_000) });

async function expectOneRequest(page: Page, armed: Armed, input: Input) {
  await repeat(page, armed.target, input);
  await expect.poll(armed.sent).toBeGreaterThan(0);
  // Time for a second request to arrive, were one sent.
  await page.waitForTimeout(scaled(500));
  expect(await armed.sent()).toBe(1);
  armed.release();
}

test.describe("one request while the last one runs: upload wizard and album viewer", () => {
  for (const { action, inputs, arm } of uploadCases) {
    for (const input of inputs) {
      test(`${action} (${input})`, async ({ page }) => {
        await expectOneRequest(page, await arm(page, undefined), input);
      });
    }
  }

  test("viewer: a second turn of a photo whose turn still waits for the storage settings", async ({ page }) => {
    await viewerOf(page, 1);
    const settings = await heldApi(page, "GET", "/settings");
    await page.getByRole("button", { name: "Ver fotos" }).click();
    const rotate = viewer(page).getByRole("button", { name: /^Girar / });
    for (const side of ["Girar 90° a la derecha", "Girar 90° a la izquierda"]) {
      await rotate.click();
      await page.locator(".ant-dropdown:visible").getByText(side).click();
    }
    await expect.poll(settings.sent).toBe(1);
    settings.release();
    await expect.poll(hostCount(page, "rotate_photo_bunny")).toBeGreaterThan(0);
    await page.waitForTimeout(scaled(500));
    expect(await hostCount(page, "rotate_photo_bunny")()).toBe(1);
  });
});

test.describe("one request while the last one runs: customers and orders", () => {
  for (const { action, inputs, arm } of adminCases) {
    for (const input of inputs) {
      test(`${action} (${input})`, async ({ page, backend }) => {
        await expectOneRequest(page, await arm(page, backend), input);
      });
    }
  }
});
