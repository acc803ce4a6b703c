// The host services that the page calls, with the names and argument shapes the host
// matches exactly (and the window's permission set grants): keep both sides in step.
import { callHost } from "./hostBridge";

const DIALOG_OPEN = "plugin:dialog|open";
const DIALOG_MESSAGE = "plugin:dialog|message";
const UPDATER_CHECK = "plugin:updater|check";
const UPDATER_DOWNLOAD_AND_INSTALL = "plugin:updater|download_and_install";
const PROCESS_RESTART = "plugin:process|restart";

/** What the host's updater answers when a newer version is published. */
export interface HostUpdate {
  rid: number;
  version: string;
  currentVersion?: string;
  date?: string | null;
  body?: string | null;
  [key: string]: unknown;
}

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

/** The native folder picker for one folder; null when cancelled. */
export async function pickFolder(): Promise<string | null> {
  const answer = await callHost(DIALOG_OPEN, folderPickerArgs());
  return typeof answer === "string" ? answer : null;
}

export async function findUpdate(): Promise<HostUpdate | null> {
  const answer = await callHost<HostUpdate | null>(UPDATER_CHECK, {});
  return answer !== null && typeof answer === "object" ? answer : null;
}

/** True when the OK button was pressed; closing the box counts as cancel. */
export async function askOkCancel(message: string, title: string, okLabel: string, cancelLabel: string): Promise<boolean> {
  const pressed = await callHost(DIALOG_MESSAGE, messageBoxArgs(message, title, okLabel, cancelLabel));
  return pressed === okLabel;
}

export async function installUpdate(update: HostUpdate): Promise<void> {
  await callHost(UPDATER_DOWNLOAD_AND_INSTALL, downloadAndInstallArgs(update));
}

export async function restartApp(): Promise<void> {
  await callHost(PROCESS_RESTART);
}
