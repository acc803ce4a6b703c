import { always, describeAnswerEdges } from "../testing/answerEdges";
import { listAccounts, listOrders, listPlans, loadAccountDetail, previewRetention, runRetention } from "./api";

const missingText = { null: "", missing: "" };
const detail = (part: "subscription" | "quota" | "overages") => ({
  call: () => loadAccountDetail("usr-1"),
  read: (result: unknown) => (result as Record<string, unknown>)[part],
});

// What a field turned null, into a text or missing reads as where the contract gives it a default or lets it be
// null; every other such field fails the call.
await describeAnswerEdges(
  "admin",
  {
    "GET /api/plans": { call: () => listPlans() },
    "POST /api/events/retention/cleanup (dry run)": { call: () => previewRetention(90) },
    "POST /api/events/retention/cleanup (real run)": { call: () => runRetention(90) },
    "GET /api/users": { call: () => listAccounts() },
    "GET /api/users/{id}/subscription": detail("subscription"),
    "GET /api/users/{id}/quota": detail("quota"),
    "GET /api/users/{id}/overages": detail("overages"),
    "GET /api/orders": { call: () => listOrders() },
  },
  {
    // A run that lists no skipped events skipped none; only their number is read, whatever they hold.
    "POST /api/events/retention/cleanup (real run)": {
      "$.skipped": always(undefined),
      ...Object.fromEntries(
        ["id", "title", "reason"].map((key) => [`$.skipped[].${key}`, { null: null, missing: undefined }]),
      ),
    },
    // Names and the number may be empty; no subscription; an account without its role is offered no plan.
    "GET /api/users": {
      "$[].role": { missing: undefined },
      "$[].firstName": missingText,
      "$[].lastName": missingText,
      "$[].whatsappNumber": missingText,
      "$[].subscription": { null: null },
    },
    "GET /api/users/{id}/subscription": { "$.subscription": { null: null } },
    // No plan, no monthly limit.
    "GET /api/users/{id}/quota": { "$.planMax": { null: null }, "$.monthlyLimit": { null: null } },
    // An answer that is not a list is no orders. The buyer's names, the number, the event's title and the date may
    // be empty; an order without its list of items has none.
    "GET /api/orders": {
      $: { null: [], text: [] },
      "$[].user.firstName": missingText,
      "$[].user.lastName": missingText,
      "$[].whatsappNumber": missingText,
      "$[].event.title": missingText,
      "$[].items": always([]),
      "$[].createdAt": missingText,
    },
  },
);
