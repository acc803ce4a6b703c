import { EmailText, OneLineText } from "../ui";

/** A person in a table: the name in bold over the e-mail in small secondary text; the e-mail breaks only after "@" or ".". */
export function PersonCell({ name, email }: { name: string; email: string }) {
  return (
    <div style={{ display: "flex", flexDirection: "column", minWidth: 0 }}>
      <OneLineText text={name} strong />
      <EmailText email={email} style={{ fontSize: 12 }} />
    </div>
  );
}
