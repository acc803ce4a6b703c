// The reference side of body_decoding_reference_test.cpp: decodes every case with the
// Encoding Standard's "decode" (byte-order mark first, then the labelled encoding) as a
// standalone implementation of the standard gives it.
// Input: one case a line, "label<TAB>hex bytes". Output: one line a case, the UTF-8 hex.
import { readFileSync, writeFileSync } from "node:fs";
import { legacyHookDecode } from "@exodus/bytes/encoding.js";

const [input, output] = process.argv.slice(2);
const lines = readFileSync(input, "utf8")
  .split("\n")
  .filter((line) => line.length > 0);
const answers = lines.map((line) => {
  const [label, hex] = line.split("\t");
  return Buffer.from(legacyHookDecode(Buffer.from(hex, "hex"), label), "utf8").toString("hex");
});
writeFileSync(output, answers.join("\n") + "\n");
