// The event workspace's screens, mounted by the shell's route table under both home trees.
export { EventDetailPage } from "./EventDetailPage";
export { EventsPage } from "./EventsPage";
export { NewEventPage } from "./NewEventPage";
export { SettingsPage } from "./SettingsPage";
