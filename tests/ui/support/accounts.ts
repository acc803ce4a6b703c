// Seeded accounts of the fake back end (fakes/backend/seed.ts).
export const PHOTOGRAPHER = { email: "fotografo@brisalen.test", password: "Fotografo-Demo-2025" };
export const OPERATOR = { email: "operador@brisalen.test", password: "Operador-Demo-2025" };
export const CUSTOMER = { email: "comprador@brisalen.test", password: "Comprador-Demo-2025" };
/** A photographer whose stored photos exceed the plan. */
export const OVER_QUOTA = { email: "lucia@brisalen.test", password: "Lucia-Demo-2025" };
/** A photographer without an active subscription. */
export const NO_PLAN = { email: "sinplan@brisalen.test", password: "Sinplan-Demo-2025" };
/** A photographer to whom the quota does not apply. */
export const EXEMPT = { email: "invitado@brisalen.test", password: "Invitado-Demo-2025" };
