import { describe, expect, it } from "vitest";
import { bibConfigSchema } from "../types";
import { bibConfigLine, discardedText, isRecognitionPendingRefusal, requeuedText } from "./recognitionTexts";

describe("bib configuration line", () => {
  it.each([
    [
      { expected_digits: 3, referencias: [{ numero: "123" }, { numero: "456" }] },
      "Longitud: 3 dígito(s) · 2 placa(s): 123, 456",
    ],
    [{ expected_digits: 4, referencias: [{ numero: "0042" }] }, "Longitud: 4 dígito(s) · 1 placa(s): 0042"],
    [{ expected_digits: 2, referencias: [] }, "Longitud: 2 dígito(s) · sin placas de referencia"],
    [{ expected_digits: 2 }, "Longitud: 2 dígito(s) · sin placas de referencia"],
  ])("%j", (answered, line) => {
    expect(bibConfigLine(bibConfigSchema.parse(answered))).toBe(line);
  });
});

describe("recognition toasts", () => {
  it.each([
    [{ pending: 3, recovered: 0 }, "Cola reactivada: 3 foto(s) en cola. El análisis arranca en unos segundos."],
    [
      { pending: 5, recovered: 2 },
      "Cola reactivada: 5 foto(s) en cola (2 recuperadas). El análisis arranca en unos segundos.",
    ],
  ])("requeued %j", (result, text) => {
    expect(requeuedText(result)).toBe(text);
  });

  it("discarded", () => {
    expect(discardedText(4)).toBe("Se descartaron 4 trabajo(s) de OCR. Ya puedes publicar el evento.");
  });

  it.each([
    ["OCR jobs are still pending (3)", true],
    ["Error: OCR jobs are still pending", true],
    ["OCR jobs are pending", false],
    ["Error al publicar", false],
  ])("%j is the pending-recognition refusal: %j", (text, pending) => {
    expect(isRecognitionPendingRefusal(text)).toBe(pending);
  });
});
