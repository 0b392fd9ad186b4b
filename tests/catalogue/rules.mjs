// The catalogue's rules: checkCatalogue() lists every way a catalogue breaks
// them, against the expected records (expected.mjs) and the sizes the
// product defines (tests/shared/constants.mjs).
import { CATALOGUE_SIZE, GROUP_NAMES, GROUP_SIZES } from "../shared/constants.mjs";
import { plain, splitDots } from "../shared/reference.mjs";
import { EQUAL_KEYS, KEPT_APART_PAIRS, PREFIX_KEYS, RECORDS, SHARED_SYSTEMATIC } from "./expected.mjs";
import { checkHazards } from "./hazards.mjs";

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

// Why a formula text breaks the notation, or null when it is well formed.
export function formulaFault(f) {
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

// Every way the catalogue breaks its rules, one message per fault, each naming
// the record (position and common name) or the group it concerns.
export function checkCatalogue({ CN, GROUPS, KEPT_APART, GHS }) {
  const problems = [];
  const tag = (k) => `#${k} "${CN[k]?.c}"`;
  const bad = (k, msg) => problems.push(`${tag(k)}: ${msg}`);

  if (JSON.stringify(GROUPS) !== JSON.stringify(GROUP_NAMES))
    problems.push(`GROUPS is ${JSON.stringify(GROUPS)}`);
  if (!Array.isArray(CN)) return [...problems, "CN is not an array"];
  if (CN.length !== CATALOGUE_SIZE) problems.push(`CN has ${CN.length} records, not ${CATALOGUE_SIZE}`);

  // The fixed list: every expected record once, in the expected order, with
  // its group, must-know mark and fixed texts; no other record.
  const at = new Map(CN.map((r, k) => [r.c, k]));
  let prev = null;
  for (const [c, want] of Object.entries(RECORDS)) {
    const k = at.get(c);
    if (k === undefined) {
      problems.push(`"${c}": record missing`);
      continue;
    }
    const r = CN[k];
    if (prev !== null && k < prev) bad(k, `should come after ${tag(prev)}`);
    prev = k;
    if (r.g !== want.g) bad(k, `group is "${r.g}", should be "${want.g}"`);
    if (want.core ? r.core !== 1 : "core" in r)
      bad(k, want.core ? "must be marked core: 1" : "must not carry a core field");
    if (want.f !== undefined && r.f !== want.f) bad(k, `formula should be "${want.f}"`);
    if (want.i !== undefined && r.i !== want.i) bad(k, `systematic name should be "${want.i}"`);
  }
  CN.forEach((r, k) => {
    if (!Object.hasOwn(RECORDS, r.c)) bad(k, "is no expected record");
  });

  // Record shape; the checks after it assume well-formed records.
  const before = problems.length;
  CN.forEach((r, k) => {
    const extra = Object.keys(r).filter((key) => !["c", "f", "i", "g", "u", "core"].includes(key));
    if (extra.length) bad(k, `has unexpected fields ${extra.join(", ")}`);
    for (const key of ["c", "f", "i", "g", "u"]) {
      if (typeof r[key] !== "string" || !r[key]) bad(k, `field ${key} is not a non-empty text`);
    }
    if (!GROUPS.includes(r.g)) bad(k, `group "${r.g}" is not in GROUPS`);
  });
  if (problems.length > before) return problems;

  for (const [g, size] of Object.entries(GROUP_SIZES)) {
    const inGroup = CN.filter((r) => r.g === g);
    const core = inGroup.filter((r) => r.core === 1);
    if (inGroup.length !== size.records)
      problems.push(`group ${g}: ${inGroup.length} records, not ${size.records}`);
    if (core.length !== size.mustKnow)
      problems.push(`group ${g}: ${core.length} must-know, not ${size.mustKnow}`);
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

  // Key relations: equal plain keys, prefix keys, shared names. Pairs are
  // compared by common name; ordered pairs keep their order, the others are
  // taken either way round.
  const keys = CN.map((r) => plain(r.f));
  const expectPairs = (found, expected, what, { ordered = false } = {}) => {
    const id = ([a, b]) => JSON.stringify(ordered || a < b ? [a, b] : [b, a]);
    const want = new Set(expected.map(id));
    for (const [a, b] of found)
      if (!want.delete(id([CN[a].c, CN[b].c])))
        problems.push(`${tag(a)} and ${tag(b)}: ${what}, which no other pair may`);
    for (const p of want) {
      const [a, b] = JSON.parse(p).map((c) => (at.has(c) ? tag(at.get(c)) : `"${c}"`));
      problems.push(`${a} and ${b}: ${what} no longer`);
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
  expectPairs(prefix, PREFIX_KEYS, "the plain key of the first starts that of the second", { ordered: true });
  expectPairs(sameI, SHARED_SYSTEMATIC, "share a systematic name");

  // Records kept apart in the quiz: pairs of two records by common name, each
  // with its kind and reason, no pair given twice.
  const apart = [];
  for (const entry of KEPT_APART ?? []) {
    const [x, y, kind, why] = entry;
    const [a, b] = [at.get(x), at.get(y)];
    if (a === undefined || b === undefined) {
      problems.push(`KEPT_APART: "${a === undefined ? x : y}" is no record's common name`);
      continue;
    }
    if (a === b) bad(a, "is kept apart from itself");
    if (!["same", "name"].includes(kind)) bad(a, `kept apart from ${tag(b)} for the unknown kind "${kind}"`);
    if (typeof why !== "string" || why.length < 10) bad(a, `kept apart from ${tag(b)} with no reason given`);
    if (apart.some(([p, q]) => (p === a && q === b) || (p === b && q === a)))
      bad(a, `kept apart from ${tag(b)} twice`);
    apart.push([a, b, kind]);
  }
  const sortedPairs = (pairs) => pairs.map((p) => JSON.stringify(p)).sort();
  const want = KEPT_APART_PAIRS.map(([x, y, kind]) => [at.get(x), at.get(y), kind]);
  for (const p of sortedPairs(apart).filter((p) => !sortedPairs(want).includes(p))) {
    const [a, b, kind] = JSON.parse(p);
    bad(a, `kept apart from ${tag(b)} ("${kind}"), which no other catalogue does`);
  }
  for (const p of sortedPairs(want).filter((p) => !sortedPairs(apart).includes(p))) {
    const [a, b, kind] = JSON.parse(p);
    bad(a, `is no longer kept apart from ${tag(b)} ("${kind}")`);
  }

  problems.push(...checkHazards(CN, GHS, tag));
  return problems;
}
