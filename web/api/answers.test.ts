import { always, describeAnswerEdges, ODD_TEXT } from "../testing/answerEdges";
import { fetchOwnQuota, sessionApi } from "./api";

/** The account record keeps whatever else it holds, as it came. */
const keptUserFields = Object.fromEntries(
  ["id", "firstName", "lastName", "isActive"].map((key) => [
    `$.user.${key}`,
    { null: null, text: ODD_TEXT, missing: undefined },
  ]),
);

// What a field turned null, into a text or missing reads as where the contract gives it a default or lets it be
// null; every other such field fails the call.
await describeAnswerEdges(
  "api",
  {
    "GET /api/auth/me": { call: () => sessionApi.me() },
    "POST /api/auth/login": { call: () => sessionApi.login("ana@x.es", "secreto") },
    "GET /api/plans/quota/me": { call: () => fetchOwnQuota() },
  },
  {
    "GET /api/auth/me": keptUserFields,
    "POST /api/auth/login": { ...keptUserFields, "$.refreshToken": { missing: undefined } },
    // No plan; a missing number of photos left is 0.
    "GET /api/plans/quota/me": { "$.plan": { null: null }, "$.remaining": always(0) },
  },
);
