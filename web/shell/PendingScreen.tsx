/** Holds the content area of a screen that is not part of this build yet. */
export function PendingScreen({ name }: { name: string }) {
  return <div data-screen={name} />;
}
