import { PendingScreen } from "../shell";

export const EventsPage = () => <PendingScreen name="events" />;
export const NewEventPage = () => <PendingScreen name="new-event" />;
export const SettingsPage = () => <PendingScreen name="settings" />;
export const EventDetailPage = () => <PendingScreen name="event" />;
