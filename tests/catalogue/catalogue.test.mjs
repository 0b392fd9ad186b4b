// Checks the compound catalogue (page/catalogue.js) as data: the fixed list
// of records, the formula notation, the text conventions and the key
// relations that the table search, the details dialog and the quiz rely on.
// The expected records are in expected.mjs, the rules in rules.mjs.
// Run with: node --test tests/catalogue/catalogue.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import vm from "node:vm";
import { CATALOGUE_SIZE, GROUP_SIZES, MUST_KNOW } from "../shared/constants.mjs";
import { PLAIN_CASES, SPLIT_CASES, plain, search, splitDots } from "../shared/reference.mjs";
import { HYDRATES, ORES, RECORDS, SEARCHES } from "./expected.mjs";
import { checkCatalogue, formulaFault } from "./rules.mjs";

const here = (p) => fileURLToPath(new URL(p, import.meta.url));
const CATALOGUE = here("../../page/catalogue.js");
const FIXTURES = here("./fixtures/");

// ---------------------------------------------------------------- loading

// Runs the catalogue script (and any fault-injecting scripts after it) as the
// page does: classic scripts sharing one global scope.
function load(...files) {
  const context = vm.createContext({});
  for (const file of files) vm.runInContext(readFileSync(file, "utf8"), context, { filename: file });
  const data = vm.runInContext("({CN, GROUPS, KEPT_APART, GHS})", context);
  return { leaked: Object.keys(context), ...JSON.parse(JSON.stringify(data)) };
}

const real = load(CATALOGUE);
const ORDER = Object.keys(RECORDS);
// Common names in catalogue order, whatever order they were given in.
const inOrder = (names) => [...names].sort((x, y) => ORDER.indexOf(x) - ORDER.indexOf(y));
const named = (name) => real.CN.find((r) => r.c === name);

// ---------------------------------------------------------------- tests

test("the expected records add up to the catalogue's defined sizes", () => {
  const expected = Object.values(RECORDS);
  assert.equal(expected.length, CATALOGUE_SIZE);
  assert.equal(expected.filter((r) => r.core).length, MUST_KNOW);
  for (const [g, size] of Object.entries(GROUP_SIZES)) {
    const inGroup = expected.filter((r) => r.g === g);
    assert.deepEqual({ records: inGroup.length, mustKnow: inGroup.filter((r) => r.core).length }, size, g);
  }
});

test("the catalogue script defines only CN, GROUPS, KEPT_APART and GHS and is safe to inline in a script element", () => {
  const src = readFileSync(CATALOGUE, "utf8");
  assert.deepEqual(real.leaked, [], "no var or function globals");
  assert.deepEqual(
    src.match(/^\s*(?:const|let|var|function|class)\s+\w+/gm).map((s) => s.trim()),
    ["const GROUPS", "const CN", "const KEPT_APART", "const GHS"],
  );
  assert.doesNotMatch(src, /</, 'no "<" anywhere, so nothing can end the script element early');
});

test("the catalogue keeps every rule", () => {
  assert.deepEqual(checkCatalogue(real), []);
});

test("the quiz pool: the must-know records without mixtures, each with plenty of distractor formulas", () => {
  const { CN } = real;
  const isMix = (r) => r.f.includes(" + ");
  const pool = CN.filter((r) => r.core === 1 && !isMix(r));
  assert.deepEqual(
    CN.filter((r) => r.core === 1 && isMix(r)).map((r) => r.c),
    ["Aqua regia"],
    "Aqua regia, the one must-know mixture, is never asked",
  );
  assert.equal(pool.length, MUST_KNOW - 1);
  // Every other non-mixture formula can stand as a distractor, but for those
  // whose plain key starts, or is the start of, the asked one's: no record
  // loses more than two formulas to such look-alikes (Quicklime loses those
  // of Slaked lime and Lime water, and of Bleaching powder).
  const keys = new Set(CN.filter((r) => !isMix(r)).map((r) => plain(r.f)));
  const fewest = Math.min(
    ...pool.map((x) => {
      const px = plain(x.f);
      return [...keys].filter((py) => py !== px && !py.startsWith(px) && !px.startsWith(py)).length;
    }),
  );
  assert.equal(keys.size - 1 - fewest, 2);
});

test("search examples of the table give exactly the expected records", () => {
  for (const [q, want, { formulaOnly = false } = {}] of SEARCHES) {
    assert.deepEqual(
      search(real.CN, q).map((k) => real.CN[k].c),
      inOrder(want),
      `query ${q}`,
    );
    if (formulaOnly) assert.deepEqual(search(real.CN, q, { textOnly: true }), [], `query ${q} matches text`);
  }
  // The hydrates are exactly the records with water after a hydrate dot.
  assert.deepEqual(
    inOrder(HYDRATES),
    real.CN.filter((r) => /\.\d*(?:\.\d+)?x?H2O$/.test(r.f)).map((r) => r.c),
  );
  // The ores named by the learning tips are among those the query "ore" finds.
  for (const name of [
    "Galena",
    "Zinc blende",
    "Cinnabar",
    "Copper pyrites",
    "Haematite",
    "Magnetite",
    "Bauxite",
    "Cassiterite",
    "Siderite",
    "Calamine",
    "Magnesite",
  ]) {
    assert.ok(
      ORES.some((c) => c.startsWith(name)),
      name,
    );
  }
  assert.ok(ORES.every((c) => named(c).g === "Minerals"));
});

test("hazardous records keep their warnings", () => {
  const warned = Object.entries(RECORDS).filter(([, want]) => want.warn);
  assert.ok(warned.length > 0);
  for (const [name, { warn }] of warned) {
    const r = named(name);
    assert.ok(r, `no record named ${name}`);
    const u = r.u.toLowerCase();
    for (const w of warn) assert.ok(u.includes(w), `${name}: the use text lost "${w}"`);
  }
});

// The reference's own cases; the browser check holds the page to the same
// results on the same inputs (tests/browser/reference.test.mjs).
test("plain key and formula notation helpers", () => {
  for (const [text, key] of PLAIN_CASES) assert.equal(plain(text), key, text);
  for (const [component, parts] of SPLIT_CASES) assert.deepEqual(splitDots(component), parts, component);
  for (const f of ["NaN03", "Nacl", "Ca(OH2", "CaSO4.½H2O", "NaOH+CaO", "CuSO4..5H2O", "H1O", "Xx2"]) {
    assert.ok(formulaFault(f), `${f} should be rejected`);
  }
});

// Each fixture is a one-line script that, run after the real catalogue, puts
// one fault into one record, found by its common name; the check must report
// the fault and name that record.
const FAULTS = {
  "american-spelling.js": ["Bauxite", /non-British form "aluminum"/],
  "plain-digit-formula.js": ["Lime water", /plain digits \("O2/],
  "new-prefix-key.js": ["Dry ice", /the plain key of the first starts that of the second, which no other/],
  "new-equal-key.js": ["Litharge", /have equal plain formula keys, which no other/],
  "shared-systematic-name.js": ["Soda ash", /share a systematic name, which no other/],
  "missing-full-stop.js": ["Water", /does not end with a full stop/],
  "markup-in-use.js": ["Lithopone", /angle bracket/],
  "lost-must-know.js": ["Quicklime (lime)", /must be marked core: 1/],
  "zero-for-oxygen.js": ["Chile saltpetre", /count "03"/],
  "wrong-group.js": ["Carborundum", /group "Industry" is not in GROUPS/],
  "kept-apart-again.js": ["Caustic potash", /kept apart from #\d+ "Caustic soda \(lye\)" twice/],
  "hazard-precedence.js": ["Prussic acid", /hazard statements give "GHS02 GHS06 GHS09"/],
  "hazard-unsaid.js": ["Acetone", /carries GHS02, but its use text does not say so/],
};

test("fixture catalogues with one fault each fail the check and name the record", () => {
  assert.deepEqual(
    readdirSync(FIXTURES).sort(),
    Object.keys(FAULTS).sort(),
    "every fixture has an expectation",
  );
  for (const [file, [name, msg]] of Object.entries(FAULTS)) {
    const problems = checkCatalogue(load(CATALOGUE, FIXTURES + file));
    const tag = new RegExp(`#\\d+ ${JSON.stringify(name).replace(/[()]/g, "\\$&")}`);
    assert.ok(
      problems.some((p) => tag.test(p) && msg.test(p)),
      `${file}: expected a problem naming "${name}" matching ${msg}, got:\n${problems.join("\n")}`,
    );
  }
});
