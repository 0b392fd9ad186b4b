// Loads the page's own pure code outside the browser: the catalogue script
// and the UI modules that need no document, run in order in a fresh context
// in strict mode, as the assembled page runs them. Tests then call the very
// functions the page runs, not copies of them.
import { readFileSync } from "node:fs";
import path from "node:path";
import vm from "node:vm";
import { ROOT } from "./build.mjs";

// The modules with no document work at load, in the page's order.
const PURE = ["dom", "notation", "records", "search", "questions", "progress", "judge", "round"];
// What the loaded code offers the tests.
const NAMES = [
  "CN",
  "GROUPS",
  "SAME_SUBSTANCE",
  "splitDots",
  "fHTML",
  "plain",
  "KEY",
  "FH",
  "isMix",
  "APART_KEYS",
  "KEPT_APART",
  "inSentence",
  "tableRows",
  "QUIZ_LENGTH",
  "pool",
  "others",
  "QG",
  "pickedLine",
  "BOX_DAYS",
  "dayOf",
  "practise",
  "isDue",
  "readProgress",
  "writeProgress",
  "judge",
  "learnRound",
];

// Returns the names above, from a fresh load of the page's code; the
// catalogue script's text can be given in place of page/catalogue.js.
export function loadPageCode({ catalogue } = {}) {
  const read = (p) => readFileSync(path.join(ROOT, "page", p), "utf8");
  const src = [
    '"use strict";',
    catalogue ?? read("catalogue.js"),
    ...PURE.map((m) => read(`ui/${m}.js`)),
    `({ ${NAMES.join(", ")} });`,
  ].join("\n");
  return vm.runInContext(src, vm.createContext({}));
}
