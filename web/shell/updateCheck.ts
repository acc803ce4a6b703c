import { askOkCancel, findUpdate, installUpdate, restartApp } from "../host";

/** Offers a newer published version, installs it and offers a restart. Never fails: failures are only logged. */
export async function checkForUpdates(): Promise<void> {
  try {
    const update = await findUpdate();
    if (!update) return;
    const wanted = await askOkCancel(
      `Hay una nueva versión del programa (v${update.version}). Se descargará y aplicará al reiniciar. ¿Continuar?`,
      "Actualización disponible",
      "Descargar e instalar",
      "Después",
    );
    if (!wanted) return;
    await installUpdate(update);
    const restartNow = await askOkCancel(
      "Actualización instalada. ¿Reiniciar ahora para aplicarla?",
      "Reinicio necesario",
      "Reiniciar",
      "Más tarde",
    );
    if (restartNow) await restartApp();
  } catch (err) {
    console.warn("No se pudo comprobar actualizaciones:", err);
  }
}
