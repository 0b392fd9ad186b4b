// Checks the compound catalogue (page/catalogue.js) as data: the fixed list
// of records, the formula notation, the text conventions and the key
// relations that the table search, the details dialog and the quiz rely on.
// Run with: node --test tests/catalogue/catalogue.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import vm from "node:vm";
import { GROUP_NAMES } from "../shared/constants.mjs";
import { PLAIN_CASES, SPLIT_CASES, plain, search, splitDots } from "../shared/reference.mjs";

const here = (p) => fileURLToPath(new URL(p, import.meta.url));
const CATALOGUE = here("../../page/catalogue.js");
const FIXTURES = here("./fixtures/");

// ---------------------------------------------------------------- expected data

const [HH, BU, MI, LA, IN, GA, AB, OR] = GROUP_NAMES.map((_, k) => k);
const GROUP_COUNTS = [23, 5, 29, 19, 18, 13, 15, 15];
const CORE_COUNTS = [16, 4, 11, 9, 6, 6, 4, 3];

// Every record in catalogue order: common name, group index, must-know (1) or not (0).
const TABLE = [
  ["Table salt", HH, 1],
  ["Baking soda", HH, 1],
  ["Washing soda", HH, 1],
  ["Soda ash", IN, 1],
  ["Caustic soda (lye)", HH, 1],
  ["Caustic potash", IN, 1],
  ["Bleaching powder", HH, 1],
  ["Household bleach (liquid)", HH, 1],
  ["Acetic acid (in vinegar)", HH, 1],
  ["Cane sugar / table sugar", HH, 1],
  ["Grape sugar / blood sugar", HH, 1],
  ["Fruit sugar", HH, 0],
  ["Milk sugar", HH, 0],
  ["Cream of tartar", HH, 0],
  ["Epsom salt", HH, 1],
  ["Milk of magnesia", HH, 1],
  ["Borax", HH, 1],
  ["Rubbing alcohol", HH, 0],
  ["Alcohol / grain alcohol", HH, 1],
  ["Wood alcohol", IN, 1],
  ["Hydrogen peroxide", HH, 1],
  ["Ammonia (household)", HH, 1],
  ["Sal ammoniac", IN, 0],
  ["Smelling salts / sal volatile", HH, 0],
  ["Saltpetre (nitre)", IN, 1],
  ["Chile saltpetre", IN, 0],
  ["MSG", HH, 0],
  ["Aspirin", HH, 0],
  ["Laughing gas", GA, 1],
  ["Limestone / chalk / marble", MI, 1],
  ["Quicklime (lime)", BU, 1],
  ["Slaked lime", BU, 1],
  ["Lime water", BU, 1],
  ["Gypsum", MI, 1],
  ["Plaster of Paris", BU, 1],
  ["Sand / quartz / silica", MI, 1],
  ["Water glass", BU, 0],
  ["Rock salt / halite", MI, 0],
  ["Fluorspar / fluorite", MI, 0],
  ["Cryolite", MI, 0],
  ["Bauxite", MI, 1],
  ["Corundum / alumina", MI, 0],
  ["Haematite (hematite)", MI, 1],
  ["Magnetite", MI, 1],
  ["Rust", MI, 1],
  ["Siderite", MI, 0],
  ["Iron pyrites (fool's gold)", MI, 0],
  ["Galena", MI, 1],
  ["Zinc blende (sphalerite)", MI, 1],
  ["Calamine", MI, 0],
  ["Cinnabar", MI, 1],
  ["Copper pyrites (chalcopyrite)", MI, 1],
  ["Malachite", MI, 0],
  ["Cuprite", MI, 0],
  ["Cassiterite (tinstone)", MI, 0],
  ["Pyrolusite", MI, 0],
  ["Rutile", MI, 0],
  ["Dolomite", MI, 0],
  ["Magnesite", MI, 0],
  ["Carnallite", MI, 0],
  ["Sylvite", MI, 0],
  ["Barytes (baryte)", MI, 0],
  ["Celestine", MI, 0],
  ["Blue vitriol", LA, 1],
  ["Green vitriol", LA, 1],
  ["White vitriol", LA, 1],
  ["Oil of vitriol", AB, 1],
  ["Potash alum", LA, 1],
  ["Mohr's salt", LA, 1],
  ["Lunar caustic", LA, 0],
  ["Calomel", LA, 0],
  ["Corrosive sublimate", LA, 0],
  ["Permanganate of potash (Condy's crystals)", LA, 1],
  ["Red prussiate of potash", LA, 0],
  ["Yellow prussiate of potash", LA, 0],
  ["Prussian blue", LA, 0],
  ["Hypo", LA, 1],
  ["Nessler's reagent", LA, 0],
  ["Glauber's salt", LA, 1],
  ["Microcosmic salt", LA, 0],
  ["Chrome alum", LA, 0],
  ["Potassium dichromate", LA, 1],
  ["Phosgene", GA, 0],
  ["Carborundum", IN, 0],
  ["Calcium carbide", IN, 0],
  ["Nitrolim", IN, 0],
  ["Superphosphate of lime", IN, 0],
  ["Urea", IN, 1],
  ["Dry ice", GA, 1],
  ["Heavy water", IN, 1],
  ["Red lead (minium)", IN, 0],
  ["Litharge", IN, 0],
  ["White lead", IN, 0],
  ["Chinese white / zinc white / philosopher's wool", IN, 0],
  ["Lithopone", IN, 0],
  ["Soda lime", LA, 0],
  ["Marsh gas", GA, 1],
  ["Acetylene", GA, 1],
  ["Ethylene", GA, 1],
  ["Phosphine", GA, 0],
  ["Arsine", GA, 0],
  ["Ozone", GA, 1],
  ["Producer gas", GA, 0],
  ["Water gas (syngas)", GA, 0],
  ["LPG", GA, 0],
  ["CNG / natural gas", GA, 0],
  ["Chloroform", OR, 1],
  ["Carbon tet", OR, 0],
  ["Iodoform", OR, 0],
  ["Freon-12 (a CFC)", OR, 0],
  ["Formalin (formaldehyde solution)", OR, 1],
  ["Acetone", OR, 1],
  ["Ether (diethyl ether)", OR, 0],
  ["Glycerol (glycerine)", OR, 0],
  ["Ethylene glycol (antifreeze)", OR, 0],
  ["Benzene", OR, 0],
  ["Toluene", OR, 0],
  ["Phenol (carbolic acid)", OR, 0],
  ["Aniline", OR, 0],
  ["Naphthalene (mothballs)", OR, 0],
  ["TNT", OR, 0],
  ["Formic acid", AB, 1],
  ["Oxalic acid", AB, 0],
  ["Citric acid", AB, 0],
  ["Lactic acid", AB, 0],
  ["Tartaric acid", AB, 0],
  ["Vitamin C", AB, 0],
  ["Muriatic acid", AB, 1],
  ["Aqua fortis", AB, 0],
  ["Aqua regia", AB, 1],
  ["Prussic acid", AB, 0],
  ["Boric acid", AB, 0],
  ["Carbolic acid", AB, 0],
  ["Oleum (fuming sulfuric acid)", AB, 0],
  ["Ammonium hydroxide", AB, 0],
  ["Hydrazine", IN, 0],
  ["Water", HH, 1],
];

// Records whose formula text (and, where given, systematic name) is fixed exactly.
const TELLING = {
  0: ["NaCl", "sodium chloride"],
  1: ["NaHCO3"],
  2: ["Na2CO3.10H2O"],
  3: ["Na2CO3"],
  4: ["NaOH"],
  6: ["Ca(OCl)Cl", "calcium chloride hypochlorite (approx. formula; commercial mix)"],
  9: ["C12H22O11"],
  10: ["C6H12O6"],
  11: ["C6H12O6"],
  12: ["C12H22O11"],
  14: ["MgSO4.7H2O"],
  16: ["Na2B4O7.10H2O"],
  20: ["H2O2"],
  29: ["CaCO3"],
  30: ["CaO"],
  31: ["Ca(OH)2"],
  32: ["Ca(OH)2", "calcium hydroxide solution (aq)"],
  33: ["CaSO4.2H2O"],
  34: ["CaSO4.0.5H2O"],
  37: ["NaCl", "sodium chloride"],
  40: ["Al2O3.2H2O", "aluminium oxide dihydrate (hydrated aluminium oxide; variable water)"],
  41: ["Al2O3"],
  42: ["Fe2O3"],
  44: ["Fe2O3.xH2O"],
  48: ["ZnS"],
  52: ["CuCO3.Cu(OH)2"],
  57: ["CaCO3.MgCO3"],
  59: ["KCl.MgCl2.6H2O"],
  60: ["KCl"],
  63: ["CuSO4.5H2O"],
  64: ["FeSO4.7H2O"],
  65: ["ZnSO4.7H2O"],
  67: ["KAl(SO4)2.12H2O"],
  68: ["(NH4)2Fe(SO4)2.6H2O"],
  73: ["K3[Fe(CN)6]"],
  74: ["K4[Fe(CN)6]"],
  75: ["Fe4[Fe(CN)6]3"],
  76: ["Na2S2O3.5H2O"],
  77: ["K2[HgI4]", "potassium tetraiodidomercurate(II) (in KOH)"],
  78: ["Na2SO4.10H2O"],
  79: ["NaNH4HPO4.4H2O"],
  80: ["KCr(SO4)2.12H2O"],
  86: ["Ca(H2PO4)2.H2O", "calcium dihydrogen phosphate monohydrate (mixed with gypsum)"],
  89: ["D2O"],
  92: ["2PbCO3.Pb(OH)2"],
  94: ["ZnS + BaSO4", "mixture of zinc sulfide and barium sulfate"],
  95: ["NaOH + CaO", "mixture of sodium hydroxide and calcium oxide"],
  96: ["CH4"],
  102: ["CO + N2", "mixture of carbon monoxide and nitrogen"],
  103: ["CO + H2", "mixture of carbon monoxide and hydrogen"],
  104: ["C3H8 + C4H10", "mixture of propane and butane"],
  105: ["CH4", "mainly methane"],
  114: ["HOCH2CH2OH"],
  117: ["C6H5OH", "phenol (benzenol)"],
  128: ["HNO3"],
  129: ["HNO3 + 3HCl", "1 : 3 mixture of concentrated nitric and hydrochloric acids"],
  132: ["C6H5OH", "phenol"],
  134: ["NH4OH", "aqueous ammonia, NH₃(aq)"],
  136: ["H2O"],
};

// The only pairs of records with equal plain keys, and the only cases in which
// one plain key is the start of a different one ([shorter, longer]).
const EQUAL_KEYS = [
  [0, 37],
  [9, 12],
  [10, 11],
  [31, 32],
  [96, 105],
  [117, 132],
];
const PREFIX_KEYS = [
  [3, 2],
  [4, 95],
  [29, 57],
  [30, 6],
  [30, 31],
  [30, 32],
  [41, 40],
  [42, 44],
  [48, 65],
  [48, 94],
  [60, 59],
  [128, 129],
  [136, 20],
];
const SHARED_SYSTEMATIC = [[0, 37]];
// The only pairs of records that stand for one substance under different formulas.
const SAME_SUBSTANCE_PAIRS = [[21, 134]];

const ELEMENTS = new Set(
  (
    "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn " +
    "Ga Ge As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb " +
    "Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm " +
    "Md No Lr Rf Db Sg Bh Hs Mt Ds Rg Cn Nh Fl Mc Lv Ts Og D"
  ).split(" "),
);

// American spellings (and "ph" sulfur) that the catalogue must not use.
const NOT_BRITISH = [
  /sulph/i,
  /\balumin(?:um|ums)\b/i,
  /\bcesium/i,
  /\ban(?:esthe|emi)/i,
  /\bleukemi/i,
  /\bhemo(?:glob|rrh)/i,
  /\bhematite/i,
  /\b(?:color|odor|flavor|vapor|favor|behavior|neighbor|humor|armor|harbor)/i,
  /\b(?:center|fiber|liter|liters|meter|meters|gray|mold|molds|molded|molding|gasoline|defense)\b/i,
  /\b(?!(?:size|sizes|sized|prize|prizes|seize|seized|maize|capsize)\b)\w*iz(?:e|es|ed|ing|ation|ations|er|ers)\b/i,
  /\b\w*yz(?:e|es|ed|ing|er|ers)\b/i,
];

// ---------------------------------------------------------------- helpers

// Why a formula text breaks the notation, or null when it is well formed.
function formulaFault(f) {
  if (!/^[A-Za-z0-9()[\]. +]+$/.test(f)) return "holds a character outside the formula notation";
  for (const component of f.split(" + ")) {
    if (!component || /[ +]/.test(component))
      return 'has a stray space or "+" (mixtures are joined by " + ")';
    for (const p of splitDots(component)) {
      const [, coef = "", body] = p.match(/^(\d*\.?\d+|x)?(.*)$/);
      if (coef === "1" || /^0\d/.test(coef)) return `has the coefficient "${coef}"`;
      if (!body) return `has an empty part in "${component}"`;
      if (!/^[A-Z([]/.test(body)) return `has a part that does not start with an element: "${p}"`;
      const stack = [];
      let prev = "";
      for (const tok of body.match(/[A-Z][a-z]?|\d+|[()[\]]|./g)) {
        if (/^\d/.test(tok)) {
          if (/^0|^1$/.test(tok)) return `has the count "${tok}" in "${p}"`;
          if (!/^[A-Z)\]]/.test(prev)) return `has a count that follows no element or bracket in "${p}"`;
        } else if (tok === "(" || tok === "[") stack.push(tok === "(" ? ")" : "]");
        else if (tok === ")" || tok === "]") {
          if (stack.pop() !== tok) return `has unbalanced brackets in "${p}"`;
        } else if (!ELEMENTS.has(tok)) return `has "${tok}", which is no element symbol`;
        prev = tok;
      }
      if (stack.length) return `has unbalanced brackets in "${p}"`;
    }
  }
  return null;
}

// Sentences of a use text: split after a full stop followed by white space.
const sentences = (u) => u.split(/(?<=\.)\s+/);

// ---------------------------------------------------------------- the check

// Every way the catalogue breaks its rules, one message per fault, each naming
// the record (id and common name) or the group it concerns.
function checkCatalogue({ CN, GROUPS, SAME_SUBSTANCE }) {
  const problems = [];
  const tag = (k) => `#${k} "${CN[k]?.c ?? TABLE[k]?.[0]}"`;
  const bad = (k, msg) => problems.push(`${tag(k)}: ${msg}`);

  if (JSON.stringify(GROUPS) !== JSON.stringify(GROUP_NAMES))
    problems.push(`GROUPS is ${JSON.stringify(GROUPS)}`);
  if (!Array.isArray(CN)) return [...problems, "CN is not an array"];
  if (CN.length !== TABLE.length) problems.push(`CN has ${CN.length} records, not ${TABLE.length}`);

  // The fixed list: names, order, groups and must-know marks; record shape.
  TABLE.forEach(([c, g, core], k) => {
    const r = CN[k];
    if (!r) return bad(k, "record missing");
    if (r.c !== c) bad(k, `common name should be "${c}"`);
    if (r.g !== GROUP_NAMES[g]) bad(k, `group is "${r.g}", should be "${GROUP_NAMES[g]}"`);
    if (core ? r.core !== 1 : "core" in r)
      bad(k, core ? "must be marked core: 1" : "must not carry a core field");
  });
  CN.forEach((r, k) => {
    const extra = Object.keys(r).filter((key) => !["c", "f", "i", "g", "u", "core"].includes(key));
    if (extra.length) bad(k, `has unexpected fields ${extra.join(", ")}`);
    for (const key of ["c", "f", "i", "g", "u"]) {
      if (typeof r[key] !== "string" || !r[key]) bad(k, `field ${key} is not a non-empty text`);
    }
    if (!GROUPS.includes(r.g)) bad(k, `group "${r.g}" is not in GROUPS`);
  });
  if (problems.length) return problems; // the rest assumes well-formed records

  GROUP_NAMES.forEach((g, n) => {
    const inGroup = CN.filter((r) => r.g === g);
    const core = inGroup.filter((r) => r.core === 1);
    if (inGroup.length !== GROUP_COUNTS[n])
      problems.push(`group ${g}: ${inGroup.length} records, not ${GROUP_COUNTS[n]}`);
    if (core.length !== CORE_COUNTS[n])
      problems.push(`group ${g}: ${core.length} must-know, not ${CORE_COUNTS[n]}`);
  });

  for (const [k, [f, i]] of Object.entries(TELLING)) {
    if (CN[k].f !== f) bad(k, `formula should be "${f}"`);
    if (i !== undefined && CN[k].i !== i) bad(k, `systematic name should be "${i}"`);
  }

  // Text conventions.
  CN.forEach((r, k) => {
    for (const key of ["c", "f", "i", "u"]) {
      const t = r[key];
      if (/[<>&\u00A0\u2007\u202F\u2060]/.test(t))
        bad(k, `${key} holds an angle bracket, an ampersand or a no-break space`);
      if (/^\s|\s$|\s\s|[\t\n\r]/.test(t)) bad(k, `${key} has stray white space`);
    }
    const fault = formulaFault(r.f);
    if (fault) bad(k, `formula "${r.f}" ${fault}`);

    if (!/^(?:[a-z0-9(]|[DL]-)/.test(r.i)) bad(k, "systematic name should start in lower case");
    for (const key of ["i", "u"]) {
      const t = r[key];
      const digits = t.match(/[A-Za-z)\]][0-9]/);
      if (digits) bad(k, `${key} writes a formula with plain digits ("${digits[0]}…"); use subscripts`);
      if (/[\u2080-\u2089)\]]\.[0-9A-Za-z(]/.test(t)) bad(k, `${key} writes a hydrate dot as "."; use "·"`);
      if (/\S°|°(?!C)|\S%/.test(t)) bad(k, `${key} needs "°C" and "%" after a space`);
      const american = NOT_BRITISH.map((re) => t.match(re)).find(Boolean);
      if (american) bad(k, `${key} uses the non-British form "${american[0]}"`);
    }
    const s = sentences(r.u);
    if (s.length > 3) bad(k, `use text has ${s.length} sentences, at most 3`);
    if (/[!?]/.test(r.u)) bad(k, 'use text should be plain statements, no "!" or "?"');
    s.forEach((x) => {
      if (!x.endsWith(".")) bad(k, `use sentence does not end with a full stop: "${x}"`);
      if (!/^[A-Z0-9"(−~]/.test(x)) bad(k, `use sentence does not start with a capital: "${x}"`);
    });
  });

  // Key relations: equal plain keys, prefix keys, shared names.
  const keys = CN.map((r) => plain(r.f));
  const expectPairs = (found, expected, what) => {
    const want = new Set(expected.map(([a, b]) => `${a},${b}`));
    for (const [a, b] of found)
      if (!want.delete(`${a},${b}`))
        problems.push(`${tag(a)} and ${tag(b)}: ${what}, which no other pair may`);
    for (const p of want) {
      const [a, b] = p.split(",");
      problems.push(`${tag(a)} and ${tag(b)}: ${what} no longer`);
    }
  };
  const equal = [],
    prefix = [],
    sameI = [];
  for (let a = 0; a < CN.length; a++) {
    for (let b = 0; b < CN.length; b++) {
      if (a === b) continue;
      if (a < b && keys[a] === keys[b]) equal.push([a, b]);
      if (keys[a] !== keys[b] && keys[b].startsWith(keys[a])) prefix.push([a, b]);
      if (a < b && CN[a].i === CN[b].i) sameI.push([a, b]);
      if (a < b && CN[a].c.toLowerCase() === CN[b].c.toLowerCase())
        problems.push(`${tag(a)} and ${tag(b)}: same common name`);
    }
  }
  expectPairs(equal, EQUAL_KEYS, "have equal plain formula keys");
  expectPairs(prefix, PREFIX_KEYS, "the plain key of the first starts that of the second");
  expectPairs(sameI, SHARED_SYSTEMATIC, "share a systematic name");

  // Same-substance links: by common name, to another record, both ways.
  const idOf = new Map(CN.map((r, k) => [r.c, k]));
  const links = new Set();
  for (const [name, to] of Object.entries(SAME_SUBSTANCE ?? {})) {
    const a = idOf.get(name);
    if (a === undefined) {
      problems.push(`SAME_SUBSTANCE: "${name}" is no record's common name`);
      continue;
    }
    if (!Array.isArray(to) || !to.every((t) => typeof t === "string")) {
      bad(a, "same-substance links are not a list of common names");
      continue;
    }
    for (const t of to) {
      const b = idOf.get(t);
      if (b === undefined) bad(a, `same-substance link to "${t}", which is no record's common name`);
      else if (b === a) bad(a, "same-substance link to itself");
      else links.add(`${a},${b}`);
    }
  }
  const linked = [];
  for (const p of links) {
    const [a, b] = p.split(",").map(Number);
    if (!links.has(`${b},${a}`)) bad(a, `same-substance link to ${tag(b)} has no link back`);
    else if (a < b) linked.push([a, b]);
  }
  expectPairs(linked, SAME_SUBSTANCE_PAIRS, "are linked as the same substance");
  return problems;
}

// ---------------------------------------------------------------- loading

// Runs the catalogue script (and any fault-injecting scripts after it) as the
// page does: classic scripts sharing one global scope.
function load(...files) {
  const context = vm.createContext({});
  for (const file of files) vm.runInContext(readFileSync(file, "utf8"), context, { filename: file });
  const data = vm.runInContext("({CN, GROUPS, SAME_SUBSTANCE})", context);
  return { leaked: Object.keys(context), ...JSON.parse(JSON.stringify(data)) };
}

const real = load(CATALOGUE);
const ids = (rows) => rows.map((k) => `${k} ${real.CN[k].c}`);

// ---------------------------------------------------------------- tests

test("the expected table itself adds up to the stated counts", () => {
  assert.equal(TABLE.length, 137);
  assert.equal(TABLE.filter((r) => r[2]).length, 59);
  assert.deepEqual(
    GROUP_NAMES.map((_, n) => TABLE.filter((r) => r[1] === n).length),
    GROUP_COUNTS,
  );
  assert.deepEqual(
    GROUP_NAMES.map((_, n) => TABLE.filter((r) => r[1] === n && r[2]).length),
    CORE_COUNTS,
  );
});

test("the catalogue script defines only CN, GROUPS and SAME_SUBSTANCE and is safe to inline in a script element", () => {
  const src = readFileSync(CATALOGUE, "utf8");
  assert.deepEqual(real.leaked, [], "no var or function globals");
  assert.deepEqual(
    src.match(/^\s*(?:const|let|var|function|class)\s+\w+/gm).map((s) => s.trim()),
    ["const GROUPS", "const CN", "const SAME_SUBSTANCE"],
  );
  assert.doesNotMatch(src, /</, 'no "<" anywhere, so nothing can end the script element early');
});

test("the catalogue keeps every rule", () => {
  assert.deepEqual(checkCatalogue(real), []);
});

test("the quiz pool: 58 must-know records without mixtures, each with plenty of distractor formulas", () => {
  const { CN } = real;
  const pool = CN.filter((r) => r.core === 1 && !r.f.includes(" + "));
  assert.equal(pool.length, 58);
  assert.ok(!pool.includes(CN[129]), "Aqua regia is never asked");
  const keys = new Set(CN.filter((r) => !r.f.includes(" + ")).map((r) => plain(r.f)));
  const fewest = Math.min(
    ...pool.map((x) => {
      const px = plain(x.f);
      return [...keys].filter((py) => py !== px && !py.startsWith(px) && !px.startsWith(py)).length;
    }),
  );
  assert.equal(fewest, 122);
});

test("search examples of the table give exactly the expected records", () => {
  const hydrates = [2, 14, 16, 33, 34, 40, 44, 59, 63, 64, 65, 67, 68, 76, 78, 79, 80, 86];
  const ores = [40, 42, 43, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 61, 62];
  const cases = [
    // [query, expected ids, true when only the formula key may match]
    ["h2o", [...hydrates, 20, 114, 136].sort((a, b) => a - b), true],
    ["NaHCO3", [1], true],
    ["nahco3", [1], true],
    ["CaCO3", [29, 57], true],
    ["Ca(OH)2", [31, 32], true],
    ["C6H5OH", [117, 132], true],
    ["vitriol", [63, 64, 65, 66]],
    ["gypsum", [33, 86]],
    ["ore", ores],
  ];
  for (const [q, want, formulaOnly] of cases) {
    assert.deepEqual(ids(search(real.CN, q)), ids(want), `query ${q}`);
    if (formulaOnly) assert.deepEqual(search(real.CN, q, { textOnly: true }), [], `query ${q} matches text`);
  }
  assert.equal(hydrates.length, 18);
  // The ores named by the learning tips are among those the query "ore" finds.
  for (const name of [
    "Galena",
    "Zinc blende",
    "Cinnabar",
    "Iron pyrites",
    "Haematite",
    "Magnetite",
    "Bauxite",
    "Cassiterite",
    "Siderite",
    "Calamine",
    "Magnesite",
  ]) {
    assert.ok(
      ores.some((k) => real.CN[k].c.startsWith(name)),
      name,
    );
  }
  assert.ok(ores.every((k) => real.CN[k].g === "Minerals"));
});

// Records whose use text must carry a safety warning, and the words that
// warning must keep (in any case), so an edit cannot silently drop it.
const WARNINGS = [
  ["Bleaching powder", ["oxidiser", "corrosive", "toxic chlorine"]],
  ["Wood alcohol", ["highly flammable", "invisible", "toxic", "skin"]],
  ["Saltpetre (nitre)", ["oxidiser", "explode"]],
  ["Chile saltpetre", ["oxidiser", "explode"]],
  ["Plaster of Paris", ["heat", "burns"]],
  ["Galena", ["lead", "unborn child", "fertility"]],
  ["Green vitriol", ["harmful if swallowed", "poisoning"]],
  [
    "Permanganate of potash (Condy's crystals)",
    ["oxidiser", "harmful if swallowed", "alight", "unborn child"],
  ],
  ["Red prussiate of potash", ["hydrogen cyanide"]],
  ["Nessler's reagent", ["fatal", "corrosive"]],
  ["Calcium carbide", ["flammable", "dry"]],
  ["Acetylene", ["extremely flammable", "explode", "explosive compounds"]],
  ["Ethylene", ["extremely flammable", "explosive"]],
  ["Ammonium hydroxide", ["corrosive", "fume cupboard"]],
];

test("hazardous records keep their warnings", () => {
  for (const [name, words] of WARNINGS) {
    const r = real.CN.find((x) => x.c === name);
    assert.ok(r, `no record named ${name}`);
    const u = r.u.toLowerCase();
    for (const w of words) assert.ok(u.includes(w), `${name}: the use text lost "${w}"`);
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
// one fault into it; the check must report it and name the record.
const FAULTS = {
  "american-spelling.js": [40, /non-British form "aluminum"/],
  "plain-digit-formula.js": [32, /plain digits \("O2/],
  "new-prefix-key.js": [88, /the plain key of the first starts that of the second, which no other/],
  "new-equal-key.js": [91, /have equal plain formula keys, which no other/],
  "shared-systematic-name.js": [3, /share a systematic name, which no other/],
  "missing-full-stop.js": [136, /does not end with a full stop/],
  "markup-in-use.js": [94, /angle bracket/],
  "lost-must-know.js": [30, /must be marked core: 1/],
  "zero-for-oxygen.js": [25, /count "03"/],
  "wrong-group.js": [83, /group "Industry" is not in GROUPS/],
  "one-way-same-substance.js": [31, /same-substance link to #30 "Quicklime \(lime\)" has no link back/],
};

test("fixture catalogues with one fault each fail the check and name the record", () => {
  assert.deepEqual(
    readdirSync(FIXTURES).sort(),
    Object.keys(FAULTS).sort(),
    "every fixture has an expectation",
  );
  for (const [file, [k, msg]] of Object.entries(FAULTS)) {
    const problems = checkCatalogue(load(CATALOGUE, FIXTURES + file));
    const named = `#${k} "${real.CN[k].c}"`;
    assert.ok(
      problems.some((p) => p.includes(named) && msg.test(p)),
      `${file}: expected a problem naming ${named} matching ${msg}, got:\n${problems.join("\n")}`,
    );
  }
});
