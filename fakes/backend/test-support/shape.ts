/** A tiny structural check for answers: each checker appends what is wrong at a JSON path. */
export type Check = (value: unknown, at: string, problems: string[]) => void;

const typed =
  (name: string, test: (v: unknown) => boolean): Check =>
  (value, at, problems) => {
    if (!test(value)) problems.push(`${at}: expected ${name}, got ${JSON.stringify(value)}`);
  };

/** Any value at all, for lists whose items the interface only counts. */
export const anything: Check = () => undefined;
export const str = typed("text", (v) => typeof v === "string");
export const num = typed("number", (v) => typeof v === "number" && Number.isFinite(v));
export const int = typed("integer", (v) => typeof v === "number" && Number.isInteger(v));
export const bool = typed("boolean", (v) => typeof v === "boolean");
/** An ISO 8601 text as the interface reads it: it begins with "YYYY-MM-DD". */
export const isoText = typed("ISO date text", (v) => typeof v === "string" && /^\d{4}-\d{2}-\d{2}/.test(v));
export const url = typed("http(s) URL", (v) => typeof v === "string" && /^https?:\/\/\S+$/.test(v));

export function oneOf(...values: readonly string[]): Check {
  return typed(`one of ${values.join("|")}`, (v) => typeof v === "string" && values.includes(v));
}

export function nullable(check: Check): Check {
  return (value, at, problems) => {
    if (value !== null) check(value, at, problems);
  };
}

/** Optional in the answer; when present it must fit. */
export function optional(check: Check): Check {
  return (value, at, problems) => {
    if (value !== undefined) check(value, at, problems);
  };
}

export function obj(fields: Record<string, Check>): Check {
  return (value, at, problems) => {
    if (typeof value !== "object" || value === null || Array.isArray(value)) {
      problems.push(`${at}: expected an object, got ${JSON.stringify(value)}`);
      return;
    }
    const record = value as Record<string, unknown>;
    for (const [key, check] of Object.entries(fields)) {
      if (!(key in record)) {
        const probe: string[] = [];
        check(undefined, `${at}.${key}`, probe);
        if (probe.length > 0) {
          problems.push(`${at}.${key}: missing`);
          continue;
        }
      }
      check(record[key], `${at}.${key}`, problems);
    }
  };
}

/** A list whose every item fits; `minItems` makes sure the items were actually checked. */
export function listOf(check: Check, minItems = 0): Check {
  return (value, at, problems) => {
    if (!Array.isArray(value)) {
      problems.push(`${at}: expected a list, got ${JSON.stringify(value)}`);
      return;
    }
    if (value.length < minItems) problems.push(`${at}: expected at least ${minItems} item(s), got ${value.length}`);
    value.forEach((item, i) => {
      check(item, `${at}[${i}]`, problems);
    });
  };
}

export function problemsOf(value: unknown, check: Check): string[] {
  const problems: string[] = [];
  check(value, "$", problems);
  return problems;
}
