import { describe, expect, it, vi } from "vitest";
import { checkForUpdates } from "./updateCheck";
import { json, stubFetch, type SeenRequest } from "../testing/fetchStub";

type HostAnswer = (args: Record<string, unknown>) => Response | Promise<Response>;

/** A fake host: answers by command name and records each call as [name, args]. */
function fakeHost(answers: Record<string, HostAnswer>) {
  const seen = stubFetch((r: SeenRequest) => {
    const name = decodeURIComponent(r.url.replace("ipc://localhost/", ""));
    const answer = answers[name];
    return answer
      ? answer(JSON.parse(String(r.body)) as Record<string, unknown>)
      : json(400, `Command ${name} not allowed by ACL`);
  });
  return () => seen.map((r) => [decodeURIComponent(r.url.replace("ipc://localhost/", "")), JSON.parse(String(r.body))]);
}

const update = { rid: 7, version: "1.2.0", currentVersion: "0.1.1" };
const pressing = (...labels: string[]) => {
  const queue = [...labels];
  return () => json(200, queue.shift());
};

describe("checkForUpdates", () => {
  it("shows nothing and logs nothing when there is no update", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const calls = fakeHost({ "plugin:updater|check": () => json(200, null) });
    await checkForUpdates();
    expect(calls()).toEqual([["plugin:updater|check", {}]]);
    expect(warn).not.toHaveBeenCalled();
  });

  it("installs and restarts when both boxes are accepted", async () => {
    const calls = fakeHost({
      "plugin:updater|check": () => json(200, update),
      "plugin:dialog|message": pressing("Descargar e instalar", "Reiniciar"),
      "plugin:updater|download_and_install": () => json(200, null),
      "plugin:process|restart": () => json(200, null),
    });
    await checkForUpdates();
    const seen = calls();
    expect(seen.map(([name]) => name)).toEqual([
      "plugin:updater|check",
      "plugin:dialog|message",
      "plugin:updater|download_and_install",
      "plugin:dialog|message",
      "plugin:process|restart",
    ]);
    expect(seen[1][1]).toEqual({
      message: "Hay una nueva versión del programa (v1.2.0). Se descargará y aplicará al reiniciar. ¿Continuar?",
      title: "Actualización disponible",
      buttons: { OkCancelCustom: ["Descargar e instalar", "Después"] },
    });
    expect(seen[2][1]).toMatchObject({ rid: 7, onEvent: expect.any(Number) });
    expect(seen[3][1]).toEqual({
      message: "Actualización instalada. ¿Reiniciar ahora para aplicarla?",
      title: "Reinicio necesario",
      buttons: { OkCancelCustom: ["Reiniciar", "Más tarde"] },
    });
    expect(seen[4][1]).toEqual({});
  });

  it.each([
    ["Después", 2],
    ["closed", 2],
  ])("stops after the first box answered %s", async (pressed, callCount) => {
    const calls = fakeHost({
      "plugin:updater|check": () => json(200, update),
      "plugin:dialog|message": pressing(pressed),
    });
    await checkForUpdates();
    expect(calls()).toHaveLength(callCount);
  });

  it("does not restart when the second box is declined", async () => {
    const calls = fakeHost({
      "plugin:updater|check": () => json(200, update),
      "plugin:dialog|message": pressing("Descargar e instalar", "Más tarde"),
      "plugin:updater|download_and_install": () => json(200, null),
    });
    await checkForUpdates();
    expect(calls().map(([name]) => name)).not.toContain("plugin:process|restart");
  });

  it.each([
    ["the check", { "plugin:updater|check": () => json(400, "error sending request") }, "error sending request"],
    [
      "the installation",
      {
        "plugin:updater|check": () => json(200, update),
        "plugin:dialog|message": pressing("Descargar e instalar"),
        "plugin:updater|download_and_install": () => json(400, "signature verification failed"),
      },
      "signature verification failed",
    ],
    [
      "the restart",
      {
        "plugin:updater|check": () => json(200, update),
        "plugin:dialog|message": pressing("Descargar e instalar", "Reiniciar"),
        "plugin:updater|download_and_install": () => json(200, null),
      },
      "Command plugin:process|restart not allowed by ACL",
    ],
  ])("only logs a failure of %s", async (_step, answers, failure) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    fakeHost(answers);
    await expect(checkForUpdates()).resolves.toBeUndefined();
    expect(warn).toHaveBeenCalledExactlyOnceWith("No se pudo comprobar actualizaciones:", failure);
  });
});
