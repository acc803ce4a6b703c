// The table tests of the answer edges: every answer the fake back end gives to a pair that an edge reads goes through
// that edge as it is, and then once for every field turned null, into a text, and removed. Each outcome is either the
// value the edge reads (a default where the contract gives one) or the call's failure "Respuesta inesperada del
// servidor", logged with the path and the field; never a throw of another kind.
import { afterAll, expect, it, vi } from "vitest";
import { ApiClientError, UNEXPECTED_ANSWER } from "../api";
import { answersReadBy, startContract, type Reader } from "./contractAnswers";
import { json, stubFetch } from "./fetchStub";

/** The outcome of a mutation that the edge refuses. */
export const FAILS = Symbol("fails");

/** A text where another type is due: a price sent as text. */
export const ODD_TEXT = "25.00";

export type Mutation = "null" | "text" | "missing";

/** What each mutation of one field gives: the value the edge reads there, or `FAILS`. */
export type Outcomes = Partial<Record<Mutation, unknown>>;

/** The same outcome for all three mutations. */
export const always = (value: unknown): Outcomes => ({ null: value, text: value, missing: value });

export interface Edge {
  /** Calls the edge; fetch answers it with the answer under test. */
  call: () => Promise<unknown>;
  /** The result in the answer's own shape, so each field is found again; the result itself when absent. */
  read?: (result: unknown) => unknown;
}

type Path = Array<string | number>;

/** "$.data[0].photoCount", as the edge's console line names a field. */
const at = (path: Path) =>
  path.reduce<string>((text, key) => (typeof key === "number" ? `${text}[${key}]` : `${text}.${key}`), "$");
/** "$.data[].photoCount": the field in any item of a list, as the tables name it. */
const pattern = (path: Path) => at(path).replace(/\[\d+\]/g, "[]");

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** Every field of an answer: the keys of its objects, down through the first item of each list. */
function fieldsOf(value: unknown, path: Path = []): Path[] {
  if (Array.isArray(value)) return value.length > 0 ? fieldsOf(value[0], [...path, 0]) : [];
  if (!isRecord(value)) return [];
  return Object.entries(value).flatMap(([key, inner]) => [[...path, key], ...fieldsOf(inner, [...path, key])]);
}

function valueAt(value: unknown, path: Path): unknown {
  return path.reduce<unknown>(
    (inner, key) =>
      inner === null || inner === undefined ? undefined : (inner as Record<string | number, unknown>)[key],
    value,
  );
}

function mutated(answer: unknown, path: Path, mutation: Mutation): unknown {
  if (path.length === 0) return mutation === "null" ? null : ODD_TEXT;
  const copy = structuredClone(answer);
  const parent = valueAt(copy, path.slice(0, -1)) as Record<string | number, unknown>;
  const key = path[path.length - 1];
  if (mutation === "missing") delete parent[key];
  else parent[key] = mutation === "null" ? null : ODD_TEXT;
  return copy;
}

const templateOf = (pair: string) => {
  const [method, path] = pair.replace(/ \(.*\)$/, "").split(" ");
  return { method, route: new RegExp(`^${path.replace(/\{\w+\}/g, "[^/]+")}$`) };
};

/** By answer, then by field pattern: what the mutations that do not fail give. */
export type OutcomeTable = Record<string, Record<string, Outcomes>>;

/**
 * Registers the table tests of one edge. `edges` names an edge for each answer the reader reads (checked against
 * the contract); `outcomes` gives, by answer and field, what the mutations that do not fail give.
 */
export async function describeAnswerEdges(reader: Reader, edges: Record<string, Edge>, outcomes: OutcomeTable) {
  const contract = await startContract();
  const answers = await contract.record(reader);
  afterAll(() => contract.close());

  /** Runs the edge with fetch answering `answer` for the pair under test and the recorded answer for any other. */
  async function run(
    name: string,
    answer: unknown,
  ): Promise<{ ok: true; value: unknown } | { ok: false; error: unknown; logged: string }> {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    stubFetch((request) => {
      const path = new URL(request.url).pathname;
      const matches = (pair: string) => {
        const { method, route } = templateOf(pair);
        return method === request.method && route.test(path);
      };
      if (matches(name)) return json(200, answer);
      const other = [...answers.keys()].find(matches);
      return other ? json(200, answers.get(other)) : json(404, { error: `no answer for ${request.method} ${path}` });
    });
    try {
      const value = await edges[name].call();
      return { ok: true, value: (edges[name].read ?? ((v) => v))(value) };
    } catch (error) {
      return { ok: false, error, logged: warn.mock.calls.map((call) => call.join(" ")).join("\n") };
    } finally {
      warn.mockRestore();
      vi.unstubAllGlobals();
    }
  }

  it(`has an edge for every answer that ${reader} reads`, () => {
    expect(Object.keys(edges).sort()).toEqual(answersReadBy(reader).sort());
    for (const name of Object.keys(outcomes)) expect(answersReadBy(reader)).toContain(name);
  });

  it.each([...answers.keys()])("reads the contract's answer to %s", async (name) => {
    const outcome = await run(name, answers.get(name));
    expect(outcome).toMatchObject({ ok: true });
  });

  it.each([...answers.keys()])(
    "reads every field of %s turned null, into a text and missing as its table says",
    async (name) => {
      const answer = answers.get(name);
      const baseline = await run(name, answer);
      if (!baseline.ok) throw new Error(`the contract's own answer was refused: ${String(baseline.error)}`);
      const wrong: string[] = [];
      for (const path of [[], ...fieldsOf(answer)]) {
        const original = valueAt(answer, path);
        // A field the edge does not read is dropped from what it hands on, whatever it holds.
        const read = path.length === 0 || valueAt(baseline.value, path) !== undefined;
        for (const mutation of ["null", "text", "missing"] as const) {
          if (path.length === 0 && mutation === "missing") continue;
          const listed = outcomes[name]?.[pattern(path)];
          let expected: unknown = FAILS;
          if (!read) expected = undefined;
          else if (listed && mutation in listed) expected = listed[mutation];
          else if (mutation === "text" && typeof original === "string") expected = ODD_TEXT;
          const outcome = await run(name, mutated(answer, path, mutation));
          const where = `${pattern(path)} ${mutation}`;
          if (expected === FAILS) {
            if (outcome.ok)
              wrong.push(`${where}: accepted as ${JSON.stringify(valueAt(outcome.value, path))}, expected the failure`);
            else if (!(outcome.error instanceof ApiClientError) || outcome.error.message !== UNEXPECTED_ANSWER) {
              wrong.push(`${where}: failed with ${String(outcome.error)}`);
            } else if (
              !outcome.logged.includes(`${UNEXPECTED_ANSWER} en ${templateOf(name).method} `) ||
              !outcome.logged.includes(at(path))
            ) {
              wrong.push(`${where}: logged ${JSON.stringify(outcome.logged)}`);
            }
          } else if (!outcome.ok) {
            wrong.push(`${where}: failed with ${String(outcome.error)}, expected ${JSON.stringify(expected)}`);
          } else if (JSON.stringify(valueAt(outcome.value, path)) !== JSON.stringify(expected)) {
            wrong.push(
              `${where}: read as ${JSON.stringify(valueAt(outcome.value, path))}, expected ${JSON.stringify(expected)}`,
            );
          }
        }
      }
      expect(wrong).toEqual([]);
    },
  );
}
