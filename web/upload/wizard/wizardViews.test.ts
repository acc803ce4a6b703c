import { describe, expect, it } from "vitest";
import { recognitionCountText, recognitionPercent, recognitionSummary, summaryText } from "./recognitionProgress";
import { batchProgress, timeLeftText } from "./batchProgress";
import type { ItemStatus, RecognitionStatus, WizardStep } from "../types";
import { albumCaption, currentStepIndex, isClosable, stepsBar } from "./wizardSteps";

const status = (counts: Partial<RecognitionStatus>): RecognitionStatus => ({
  complete: false,
  total: 0,
  done: 0,
  failed: 0,
  processing: 0,
  pending: 0,
  photos: [],
  ...counts,
});

describe("steps", () => {
  it.each<[WizardStep, number, boolean]>([
    ["folder", 0, true],
    ["convert", 1, false],
    ["bib", 2, true],
    ["upload", 3, false],
    ["register", 4, false],
    ["recognition", 5, true],
    ["done", 5, true],
    ["error", 5, true],
  ])("%s shows title %s; closable: %s", (step, index, closable) => {
    expect(currentStepIndex(step)).toBe(index);
    expect(isClosable(step)).toBe(closable);
  });

  it.each<
    [string, WizardStep, "prepare" | "convert" | "upload" | "register" | null, { current: number; status: string }]
  >([
    ["a step under way", "upload", null, { current: 3, status: "process" }],
    ["a refused folder", "error", "prepare", { current: 0, status: "error" }],
    ["a failed conversion", "error", "convert", { current: 1, status: "error" }],
    ["a failed upload: never ticked", "error", "upload", { current: 3, status: "error" }],
    ["a failed registration", "error", "register", { current: 4, status: "error" }],
  ])("the steps bar marks %s", (_what, step, failed, bar) => {
    expect(stepsBar(step, failed)).toEqual(bar);
  });

  it.each([
    ["Salida", "Salida"],
    ["  Meta 10K ", "Meta 10K"],
    ["   ", "Fotos del evento"],
    ["", "Fotos del evento"],
  ])("album %j is captioned %j", (title, caption) => {
    expect(albumCaption(title)).toBe(caption);
  });
});

describe("batch progress", () => {
  // The bar is the batch's work: a conversion and an upload per photo.
  it.each<[ItemStatus[], { converted: number; done: number; total: number; percent: number }]>([
    [[], { converted: 0, done: 0, total: 0, percent: 0 }],
    [["converting", "converting", "pending"], { converted: 0, done: 0, total: 3, percent: 0 }],
    [["converted", "converting", "pending"], { converted: 1, done: 0, total: 3, percent: 17 }],
    [["done", "uploading", "pending"], { converted: 2, done: 1, total: 3, percent: 50 }],
    [["done", "done", "converted"], { converted: 3, done: 2, total: 3, percent: 83 }],
    [["converted", "pending", "pending", "pending"], { converted: 1, done: 0, total: 4, percent: 13 }], // 12.5
    [["done", "done"], { converted: 2, done: 2, total: 2, percent: 100 }],
  ])("%j", (statuses, progress) => {
    expect(batchProgress(statuses.map((s) => ({ status: s })))).toEqual(progress);
  });

  it.each<[string, number, number, number[], string | null]>([
    ["none before two uploads", 1, 10, [5_000], null],
    ["a minute and a bit is 2 min", 2, 5, [0, 21_000], "Quedan unos 2 min"], // 3 × 21 s = 63 s
    ["exactly a minute is 1 min", 2, 5, [0, 20_000], "Quedan unos 1 min"],
    ["under a minute", 3, 5, [0, 10_000, 20_000], "Queda menos de 1 min"],
    ["from the pace of the whole run", 4, 104, [0, 1_000, 2_000, 30_000], "Quedan unos 17 min"], // 100 × 10 s
  ])("time left: %s", (_name, done, total, times, text) => {
    expect(timeLeftText({ done, total }, times)).toBe(text);
  });
});

describe("recognition progress", () => {
  it.each<[string, RecognitionStatus | null, number, string]>([
    ["no status yet", null, 0, "Esperando al contenedor de análisis…"],
    ["an event without jobs", status({ complete: true }), 0, "0 de 0 fotos analizadas"],
    [
      "jobs running",
      status({ total: 8, done: 3, processing: 2, pending: 3 }),
      38,
      "3 de 8 fotos analizadas · 2 en curso, 3 en cola",
    ],
    [
      "an exact half rounds up",
      status({ total: 200, done: 28, failed: 1, pending: 171 }),
      15,
      "29 de 200 fotos analizadas · 0 en curso, 171 en cola · 1 fallidas",
    ],
    [
      "failures counted as analysed",
      status({ total: 8, done: 5, failed: 1, pending: 2 }),
      75,
      "6 de 8 fotos analizadas · 0 en curso, 2 en cola · 1 fallidas",
    ],
    [
      "finished with failures",
      status({ total: 4, done: 3, failed: 1, complete: true }),
      100,
      "4 de 4 fotos analizadas · 1 fallidas",
    ],
  ])("%s", (_name, answer, percent, text) => {
    expect(recognitionPercent(answer)).toBe(percent);
    expect(recognitionCountText(answer)).toBe(text);
  });

  it("sums the completed answer's photos; a failed photo with numbers counts twice", () => {
    const summary = recognitionSummary(
      status({
        complete: true,
        photos: [
          { bibNumbers: ["101"], status: "done" },
          { bibNumbers: [], status: "done" },
          { bibNumbers: [], status: "failed" },
          { bibNumbers: ["7"], status: "failed" },
          { bibNumbers: [] },
        ],
      }),
    );
    expect(summary).toEqual({ withBib: 2, withoutBib: 2, failed: 2 });
    expect(summaryText(summary)).toBe("Dorsales: 2 fotos con número · 2 sin número · 2 fallidas.");
    expect(recognitionSummary(status({ complete: true }))).toEqual({ withBib: 0, withoutBib: 0, failed: 0 });
  });
});
