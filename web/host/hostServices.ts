// The host services that the page calls, with the names and argument shapes the host
// matches exactly (and the window's permission set grants): keep both sides in step.
import { z } from "zod";
import { callHostFor } from "./hostAnswers";
import { callHost } from "./hostBridge";

const DIALOG_OPEN = "plugin:dialog|open";
const DIALOG_MESSAGE = "plugin:dialog|message";
const UPDATER_CHECK = "plugin:updater|check";
const UPDATER_DOWNLOAD_AND_INSTALL = "plugin:updater|download_and_install";
const PROCESS_RESTART = "plugin:process|restart";

/** What the host's updater answers when a newer version is published; the page reads `version` and hands `rid` back. */
const hostUpdateSchema = z.looseObject({
  rid: z.number().int(),
  version: z.string(),
  currentVersion: z.string().optional(),
  date: z.string().nullish(),
  body: z.string().nullish(),
});
export type HostUpdate = z.output<typeof hostUpdateSchema>;

function folderPickerArgs() {
  return { options: { directory: true, multiple: false } };
}

function messageBoxArgs(message: string, title: string, okLabel: string, cancelLabel: string) {
  // No icon kind: the host shows a plain box.
  return { message, title, buttons: { OkCancelCustom: [okLabel, cancelLabel] as [string, string] } };
}

let lastChannelId = 0;

function downloadAndInstallArgs(update: HostUpdate) {
  // The host has no event channel to the page; it accepts the id and sends nothing on it.
  lastChannelId += 1;
  return { rid: update.rid, onEvent: lastChannelId };
}

/** A text, or none: any other answer of a box or picker counts as cancelled. */
const chosenText = z.string().nullable().catch(null);

/** The native folder picker for one folder; null when cancelled. */
export function pickFolder(): Promise<string | null> {
  return callHostFor(DIALOG_OPEN, folderPickerArgs(), chosenText);
}

/** The update on offer, or null when there is none. */
export function findUpdate(): Promise<HostUpdate | null> {
  return callHostFor(UPDATER_CHECK, {}, hostUpdateSchema.nullable());
}

/** True when the OK button was pressed; closing the box counts as cancel. */
export async function askOkCancel(
  message: string,
  title: string,
  okLabel: string,
  cancelLabel: string,
): Promise<boolean> {
  const pressed = await callHostFor(DIALOG_MESSAGE, messageBoxArgs(message, title, okLabel, cancelLabel), chosenText);
  return pressed === okLabel;
}

export async function installUpdate(update: HostUpdate): Promise<void> {
  await callHost(UPDATER_DOWNLOAD_AND_INSTALL, downloadAndInstallArgs(update));
}

export async function restartApp(): Promise<void> {
  await callHost(PROCESS_RESTART);
}
