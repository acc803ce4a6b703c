// The event workspace's screens, mounted by the shell's route table under both home trees.
export { EventDetailPage } from "./event-form/EventDetailPage";
export { EventsPage } from "./list/EventsPage";
export { NewEventPage } from "./event-form/NewEventPage";
export { SettingsPage } from "./settings/SettingsPage";
