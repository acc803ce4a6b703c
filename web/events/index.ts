// The event workspace's screens, mounted by the shell's route table under both home trees.
export { EventDetailPage, EventsPage, NewEventPage, SettingsPage } from "./pendingScreens";
