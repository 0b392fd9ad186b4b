// The Learn pane's answer checker. judge(id, field, typed) marks what was
// typed as record id's formula ("f"), common name ("c") or chemical name
// ("i"): "right", "almost" (right, but corrected) or "wrong", with a note in
// markup (typed text escaped). Pure; uses notation.js and records.js.

const esc = (s) =>
  String(s).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;" })[c] || "&quot;");

// Every element symbol (and D); named where a catalogue formula or another
// capitalisation of one uses it, as the notes on capitals name them.
const ELEMENTS =
  "H:hydrogen He Li Be B:boron C:carbon N:nitrogen O:oxygen F:fluorine Ne Na:sodium Mg:magnesium " +
  "Al:aluminium Si:silicon P:phosphorus S:sulfur Cl:chlorine Ar K:potassium Ca:calcium Sc Ti:titanium V " +
  "Cr:chromium Mn:manganese Fe:iron Co:cobalt Ni Cu:copper Zn:zinc Ga Ge As:arsenic Se Br Kr Rb " +
  "Sr:strontium Y Zr Nb Mo Tc Ru Rh Pd Ag:silver Cd In Sn:tin Sb Te I:iodine Xe Cs Ba:barium La Ce Pr Nd " +
  "Pm Sm Eu Gd Tb Dy Ho:holmium Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg:mercury Tl Pb:lead Bi Po:polonium " +
  "At Rn Fr Ra Ac:actinium Th Pa U:uranium Np Pu Am Cm Bk Cf Es:einsteinium Fm Md No:nobelium Lr Rf Db " +
  "Sg Bh Hs Mt Ds Rg Cn:copernicium Nh:nihonium Fl Mc Lv Ts Og D:deuterium";

// What the parts of a systematic name mean, where one slip makes another.
const MEANS =
  "sulfide:S²⁻ sulfite:SO₃²⁻ sulfate:SO₄²⁻ thiosulfate:S₂O₃²⁻ nitride:N³⁻ nitrite:NO₂⁻ nitrate:NO₃⁻ " +
  "chloride:Cl⁻ chlorite:ClO₂⁻ chlorate:ClO₃⁻ hypochlorite:ClO⁻ phosphide:P³⁻ phosphite:PO₃³⁻ " +
  "phosphate:PO₄³⁻ carbonate:CO₃²⁻ oxide:O_(O²⁻_in_ionic_oxides) peroxide:an_O–O_pair_(O₂²⁻_in_ionic_peroxides) hydroxide:OH⁻ hydride:H⁻ hydrogen:H " +
  "bromide:Br⁻ iodide:I⁻ iodate:IO₃⁻ fluoride:F⁻ cyanide:CN⁻ cyanate:OCN⁻ chromate:CrO₄²⁻ dichromate:Cr₂O₇²⁻ disulfide:S₂²⁻";
const ENDS = {
  ide: "a simple anion, usually of one element (Cl⁻, O²⁻), or the second element of a binary name",
  ite: "an oxoanion with less oxygen than the -ate one (SO₃²⁻ against SO₄²⁻)",
  ate: "an oxoanion with more oxygen than the -ite one, or a complex anion",
  ane: "only single bonds",
  ene: "a C=C double bond",
  yne: "a C≡C triple bond",
  ol: "an –OH group",
  al: "an aldehyde (–CHO)",
  one: "a ketone (C=O within the chain)",
};
// Multiplying prefixes and carbon-chain stems, for 1, 2, 3…
const MULT = "mono di tri tetra penta hexa hepta octa nona deca".split(" ");
const CHAIN = "meth eth prop but pent hex".split(" ");
const MULT_RE = RegExp(`^(${MULT.join("|")})`);
// Chain stems anywhere in a word (not the multipliers penta, hexa).
const STEMS = (w) => w.match(/(meth|eth|prop|but|pent|hex)(?!a(?!n))/g)?.join() ?? "";
// Old names of ions with an oxidation state.
const OLD = new Map(
  "ferric:iron(iii) ferrous:iron(ii) cupric:copper(ii) cuprous:copper(i) mercuric:mercury(ii) mercurous:mercury(i)"
    .split(" ")
    .map((w) => w.split(":")),
);
const CHAIN_RE = RegExp(`^(${CHAIN.join("|")})(an|en|yn|yl)`);
const OX_RE = /\(([ivx,]+)\)$/;

// Formula text as compared: no white space or state symbols, plain digits,
// ½ as 0.5, any hydrate dot as ".", square brackets as round ones.
const normF = (s) =>
  String(s)
    .replace(/\s+|\((aq|s|l|g)\)/g, "")
    .replace(/[₀-₉]/g, (d) => d.charCodeAt(0) - 8320)
    .replace(/½|1\/2/g, "0.5")
    .replace(/[·•∙⋅*]/g, ".")
    .replace(/\[/g, "(")
    .replace(/]/g, ")");
// A catalogue formula as it may be typed: also with the square brackets left
// out where no count follows them.
const formsOf = (f) => [...new Set([normF(f), normF(f.replace(/\[([^\]]*)](?!\d)/g, "$1"))])];

// The atoms of a formula read as element symbols ("C2 H4 O2", sorted), or
// "" when it has no such reading. A coefficient x counts as a million.
const atoms = (s, el) => {
  const sum = new Map();
  const add = (m, e, n) => m.set(e, (m.get(e) || 0) + n);
  for (const comp of s.split("+"))
    for (const p of splitDots(comp)) {
      const m = /^(\d*\.?\d+|x)?(.+)$/.exec(p);
      if (!m) return "";
      const st = [new Map()];
      for (const [, sym, n, open, close, by] of m[2].matchAll(/([A-Z][a-z]*)(\d*)|(\()|(\))(\d*)|./g)) {
        if (el.has(sym)) add(st.at(-1), sym, +n || 1);
        else if (open) st.push(new Map());
        else if (close && st[1]) for (const [e, k] of st.pop()) add(st.at(-1), e, k * (+by || 1));
        else return "";
      }
      if (st[1]) return "";
      for (const [e, k] of st[0]) add(sum, e, k * (m[1] === "x" ? 1e6 : +(m[1] || 1)));
    }
  return [...sum]
    .map(([e, k]) => e + k)
    .sort()
    .join(" ");
};

const list = (xs) => (xs[1] ? `${xs.slice(0, -1).join(", ")} and ${xs.at(-1)}` : xs[0]);

// What the capitals of t make of r, the same letters capitalised otherwise:
// "Co is cobalt, not C (carbon) and O (oxygen)". Both spell the same
// letters, so their symbols end together after each difference.
const capNote = (t, r, el) => {
  const spans = (s) => [...s.matchAll(/[A-Z][a-z]*/g)].map((m) => [m[0], m.index + m[0].length]);
  const [T, R] = [spans(t), spans(r)];
  const out = [];
  for (let i = 0, j = 0; T[i] && R[j]; i++, j++) {
    if (T[i][1] === R[j][1]) continue;
    const a = [T[i]];
    const b = [R[j]];
    while (a.at(-1)[1] !== b.at(-1)[1]) {
      const behind = a.at(-1)[1] < b.at(-1)[1];
      const more = behind ? T[++i] : R[++j];
      if (!more) break;
      (behind ? a : b).push(more);
    }
    out.push(
      `${list(a.map(([s]) => `${s} is ${el.get(s)}`))}, not ${list(b.map(([s]) => `${s} (${el.get(s)})`))}`,
    );
  }
  return `Capitals matter: ${[...new Set(out)].join("; ")}.`;
};

// A name as compared: lower case, one apostrophe, hyphens as spaces, British
// and American spellings as one, "solution", "mainly" and "(aq)" left out,
// no spaces inside or before parentheses or after commas.
const nameKey = (s) =>
  String(s)
    .toLowerCase()
    .replace(/[’‘ʼ′`´]/g, "'")
    .replace(/[‐‑‒–—−_-]/g, " ")
    .replace(/sulph/g, "sulf")
    .replace(/hydrogen(?=carbon|sulf|phosph|tartr)/g, "hydrogen ")
    .replace(/\baluminum/g, "aluminium")
    .replace(/\bcesium/g, "caesium")
    .replace(/saltpeter/g, "saltpetre")
    .replace(/\bniter\b/g, "nitre")
    .replace(/\(aq\)|\b(solution|mainly)\b/g, " ")
    .replace(/\s+/g, " ")
    .replace(/ ?\( ?/g, "(")
    .replace(/ \)/g, ")")
    .replace(/ ?, ?/g, ",")
    .trim();

// Text in parentheses that remarks on a name rather than being one.
const REMARK =
  /^(a|in|of|aq|approx|commercial|concentrated|household|liquid|mixed|solid|suspension|variable)\b|[²³]/i;

// The names a catalogue text gives, as [key, text]: the whole text, and in
// each part between " / " its main name (outside the parentheses that follow
// a space) and each alternative in them (split at "; ") or after ", ",
// remarks left out.
const namesIn = (text) => {
  const out = [text];
  for (const part of text.split(" / ")) {
    let main = "";
    let alt = "";
    let depth = 0;
    for (let k = 0; k < part.length; k++) {
      const ch = part[k];
      if (depth) {
        depth += ch === "(" ? 1 : ch === ")" ? -1 : 0;
        if (depth) alt += ch;
      } else if (ch === "(" && part[k - 1] === " ") {
        depth = 1;
        alt += "; ";
      } else main += ch;
    }
    const [first, ...rest] = main.split(", ");
    out.push(first, ...rest.concat(alt.split("; ")).filter((s) => s && !REMARK.test(s)));
  }
  const seen = new Map();
  for (const s of out.map((s) => s.replace(/\s+/g, " ").trim())) {
    const k = nameKey(s);
    if (k && !seen.has(k)) seen.set(k, s);
  }
  return [...seen];
};

// The checker's tables, made at the first call that needs them: those of
// formulas (element symbols, where each catalogue formula leads) and those of
// names (word meanings, every record's names and where each leads, the words
// of the systematic names); the names a record accepts, at its first
// question.
let JF = null;
let JN = null;
const formTables = () => {
  if (JF) return JF;
  const el = new Map(ELEMENTS.split(" ").map((w) => [w.split(":")[0], w.split(":")[1] || "an element"]));
  const byForm = new Map();
  for (const r of CN) for (const v of formsOf(r.f)) byForm.set(v, [...(byForm.get(v) || []), r.id]);
  return (JF = { el, byForm });
};
const nameTables = () => {
  if (JN) return JN;
  const means = new Map(MEANS.split(" ").map((w) => w.replace(/_/g, " ").split(":")));
  for (const [sym, name] of formTables().el) means.has(name) || means.set(name, `the element ${sym}`);
  const names = CN.map((r) => ({ c: namesIn(r.c), i: namesIn(r.i) }));
  const byName = new Map();
  for (const r of CN)
    for (const f of "ci")
      for (const [k] of names[r.id][f]) byName.set(k, [...(byName.get(k) || []), [r.id, f]]);
  // Words of the systematic names: in common names only these carry meaning.
  const sys = new Set(names.flatMap((n) => n.i.flatMap(([k]) => k.split(" "))));
  // Shown a formula, any common name of it is right; asked for a chemical
  // name, so is that of a record of the same substance: one linked as such,
  // or of the same formula sharing a chemical name (never an isomer's).
  const shares = (x, y) => names[y.id].i.some(([k]) => names[x.id].i.some(([j]) => j === k));
  const accepts = new Map();
  const ok = (x) => {
    if (!accepts.has(x))
      accepts.set(x, {
        c: CN.filter((y) => KEY[y.id] === KEY[x.id]).flatMap((y) => names[y.id].c),
        i: CN.filter(
          (y) => SAME_KEYS[x.id].includes(KEY[y.id]) || (KEY[y.id] === KEY[x.id] && shares(x, y)),
        ).flatMap((y) => names[y.id].i),
      });
    return accepts.get(x);
  };
  const sym = new Map([...formTables().el].map(([s, n]) => [n, s]));
  return (JN = { means, byName, sys, ok, sym, el: formTables().el });
};

const say = (verdict, note = "") => ({ verdict, note });
const called = (ids) => `${ids.map((id) => `<b>${CN[id].c}</b>`).join(" or ")}, ${FH[ids[0]]}`;

const judgeFormula = (x, typed, X) => {
  const t = normF(typed);
  const mine = formsOf(x.f);
  if (mine.includes(t)) return say("right");
  const other = X.byForm.get(t);
  if (other)
    return SAME_KEYS[x.id].includes(KEY[other[0]])
      ? say("almost", `The same substance, written ${FH[x.id]} here.`)
      : say("wrong", `That is ${called(other)}.`);
  const reading = atoms(t, X.el);
  const cased = mine.find((v) => v.toLowerCase() === t.toLowerCase());
  if (cased)
    return reading ? say("wrong", capNote(t, cased, X.el)) : say("almost", `Mind the capitals: ${FH[x.id]}.`);
  if (reading && reading === atoms(mine[0], X.el)) {
    const [a, b] = [t, mine[0]].map(groups);
    return a && b && a !== b && !/^(([A-Z][a-z]?)(?!.*\2)\d*)+$/.test(t)
      ? say("wrong", "The same atoms, but a different compound (an isomer).")
      : say("almost", `The same atoms, written ${FH[x.id]}.`);
  }
  return say("wrong");
};

// A carbon compound's condensed formula as its atoms other than hydrogen,
// each with the hydrogen written after it (one leading H joining the first):
// "C3 C2 O1" for CH3CH2OH and C2H5OH alike; "" when unsure (no carbon, dots,
// other counts, H2 in front as in acids).
const groups = (s) => {
  for (let k = 0; k < 3; k++) s = s.replace(/\(([^()]*)\)(\d*)/g, (_, g, n) => g.repeat(+n || 1));
  if (/[^A-Za-z\d]|^H\d/.test(s) || !/C(?![a-z])/.test(s)) return "";
  const out = [];
  let lead = /^H(\d*)/.exec(s);
  s = s.slice(lead?.[0].length || 0);
  lead = lead ? +lead[1] || 1 : 0;
  for (const [m, e, c, h, k] of s.matchAll(/([A-Z][a-z]?)(\d*)(H(\d*))?/g)) {
    const [n, hs] = [+c || 1, (h ? +k || 1 : 0) + lead];
    lead = 0;
    if (!m || e === "H") return "";
    if (n === 1) out.push(e + hs);
    else if (!hs) for (let i = 0; i < n; i++) out.push(e + 0);
    else if (e === "C" && n === 2 && hs === 5) out.push("C3", "C2");
    else return "";
  }
  return out.sort().join(" ");
};

const ROMAN = "i ii iii iv v vi vii viii".split(" ");
// Roman numerals of oxidation states as charges: "ii,iii" → "+2 and +3";
// "" for numerals no oxidation state has.
const charges = (s) => {
  const n = s.split(",").map((r) => ROMAN.indexOf(r) + 1);
  return n.includes(0) ? "" : list(n.map((k) => "+" + k));
};
const up = (s) => s.replace(/\(.*\)/, (m) => m.toUpperCase());
// The count a multiplying prefix means (mono, mon, tetr…): 0 for none.
const count = (p) => (p ? MULT.indexOf(p) + 1 || MULT.indexOf(p + "a") + 1 || 1 : 0);

// What changes in meaning when the right word b is typed as a: a note, " "
// when the meaning changes but no note is sure, "" if none. Endings of
// carbon chains count only in a name of one (chain).
const wordMeaning = (a, b, X, chain) => {
  const [oa, ob] = [OX_RE.exec(a)?.[1], OX_RE.exec(b)?.[1]];
  [a, b] = [a.replace(OX_RE, ""), b.replace(OX_RE, "")];
  if (oa !== ob && a === b) {
    const [ca, cb] = [oa, ob].map((o) => o && charges(o));
    if (ca && cb && ob.includes(",") && !oa.includes(","))
      return `This compound holds ${a} in both states, ${cb}: <b>${a}(${ob.toUpperCase()})</b>.`;
    if (ca && cb)
      return `(${oa.toUpperCase()}) ${oa.includes(",") ? "are the oxidation states" : "is the oxidation state"} ${ca}, not ${cb}.`;
    return ob && !oa ? `The oxidation state (${ob.toUpperCase()}) is missing.` : " ";
  }
  if (OLD.has(a) && ob) return `${a} means ${up(OLD.get(a))}, not ${up(b + `(${ob})`)}.`;
  if (a === b) return "";
  const [pa, pb] = [a, b].map((w) => MULT_RE.exec(w)?.[1]);
  const [ra, rb] = [
    [a, pa],
    [b, pb],
  ].map(([w, p]) => (p ? w.slice(p.length).replace(/^x/, "ox") : w));
  // "dioxide" for "peroxide": what the word after the prefix means.
  const w = X.means.has(a) ? a : ra;
  const [ma, mb] = [X.means.get(w), X.means.get(b)];
  if (ma && mb && w !== b) return `${esc(w)} is ${ma}, not ${mb}.`;
  if (/ase$/.test(a) && /ose$/.test(b)) return "-ase names an enzyme, not a sugar (-ose).";
  const [sa, sb] = [STEMS(a), STEMS(b)];
  if (sa !== sb) {
    const [xa, xb] = [sa.split(","), sb.split(",")];
    const k = xa.findIndex((s, k) => s !== xb[k]);
    const [na, nb] = [xa[k], xb[k]].map((s) => CHAIN.indexOf(s) + 1);
    // A stem changed for another; one lost is a slip of spelling.
    if (na && nb) return `${xa[k]}- means ${na} carbon atom${na > 1 ? "s" : ""}, not ${nb}.`;
  }
  const [ca, cb] = [a, b].map((w) => CHAIN_RE.exec(w) || CHAIN_RE.exec(w.replace(MULT_RE, "")));
  // The infixes an, en, yn mean what the endings ane, ene, yne do.
  const [ia, ib] = [ENDS[ca?.[2] + "e"], ENDS[cb?.[2] + "e"]];
  if (ia && ib && ia !== ib) return `-${ca[2]}- means ${ia}, not ${ib}.`;
  if (ra === rb && pa !== pb)
    return pa
      ? `${pa}- means ${count(pa)}${pb ? `, not ${count(pb)}` : ""}.`
      : `${pb}- is missing: ${pb}- means ${count(pb)}.`;
  const [ea, eb] = [a, b].map(
    (w) => !/hydrate$/.test(w) && /(ide|ite|ate|ane|ene|yne|one|ol|al)$/.exec(w)?.[1],
  );
  const fam = (e) => e && (/^i|at/.test(e) ? 1 : 2);
  if (
    ea &&
    eb &&
    ea !== eb &&
    fam(ea) === fam(eb) &&
    (fam(ea) < 2 || chain) &&
    a.slice(0, -ea.length) === b.slice(0, -eb.length)
  )
    return `-${ea} means ${ENDS[ea]}, not ${ENDS[eb]}.`;
  return pa && pa !== pb ? `${pa}- means ${count(pa)}${pb ? `, not ${count(pb)}` : ""}.` : "";
};

// The first change of meaning between typed and right names of as many
// words: a changed number (a locant in a chemical name), what wordMeaning
// finds, or in a common name a word of systematic naming put for another;
// in a common name wordMeaning reads only words of systematic naming.
const meaning = (t, r, field, X) => {
  const [tw, rw] = [t.split(" "), r.split(" ")];
  if (tw.length !== rw.length) return "";
  const chain = /(meth|eth|prop|but|pent|hex)(an|en|yn)/.test(r);
  // A note on an oxidation state holds only when no other word differs.
  const alone = tw.filter((w, k) => w !== rw[k]).length < 2;
  for (let k = 0; k < rw.length; k++) {
    const [a, b] = [tw[k], rw[k]];
    if (a === b) continue;
    if (/\d/.test(a + b))
      return field === "i" && !r.includes(":") && /^[\d,]+$/.test(a) && /^[\d,]+$/.test(b)
        ? `The numbers say where groups sit: ${b}, not ${esc(a)}.`
        : " ";
    const why = (field === "i" || X.sys.has(b)) && wordMeaning(a, b, X, chain);
    if (!alone && (OX_RE.test(a) || OX_RE.test(b))) return " ";
    // In a common name, a word of systematic naming put for another.
    if (why || (field === "c" && X.sys.has(a))) return why || " ";
  }
  return "";
};

// Whether a is b with one slip: a letter added, dropped or changed, or two
// neighbours swapped.
const slip = (a, b) => {
  const d = a.length - b.length;
  if (a === b || d * d > 1) return false;
  let i = 0;
  while (a[i] === b[i]) i++;
  if (d) return a.slice(i + (d > 0)) === b.slice(i + (d < 0));
  return (
    a.slice(i + 1) === b.slice(i + 1) ||
    (a.slice(i + 2) === b.slice(i + 2) && a[i] === b[i + 1] && a[i + 1] === b[i])
  );
};

// A two-word binary name typed for a record of two elements, by oxidation
// state ("nitrogen(i) oxide") or by multiplying prefixes ("diiron
// trioxide"), checked against the formula's counts: a verdict, or null.
const ANIONS = {
  ox: ["O", 2],
  sulf: ["S", 2],
  chlor: ["Cl", 1],
  fluor: ["F", 1],
  brom: ["Br", 1],
  iod: ["I", 1],
};
const binary = (t, x, ok, X) => {
  const m =
    /^(mono?|di|tri|tetra?|penta?)?([a-z]+?)(?:\(([ivx]+)\))? (mono?|di|tri|tetra?|penta?)?(ox|sulf|chlor|fluor|brom|iod)ide$/.exec(
      t,
    );
  const [e, q] = ANIONS[m?.[5]] || [];
  if (!e || (m[3] && (m[1] || m[4]))) return null;
  const f = /^([A-Z][a-z]?)(\d+) ([A-Z][a-z]?)(\d+)$/.exec(atoms(normF(x.f), X.el));
  if (!f) return null;
  const [mt, nm, na] = f[1] === e ? [f[3], +f[4], +f[2]] : f[3] === e ? [f[1], +f[2], +f[4]] : [];
  if (!mt || X.sym.get(m[2]) !== mt) return null;
  const multi = ok.some(([k]) => / \S*ide$/.test(k) && /^(di|tri|tetra)| (mono|di|tri|tetra)/.test(k));
  const lone = ok.filter(([, s]) => !/ \(|, /.test(s));
  const usual = (lone.find(([k]) => / \S*ide$/.test(k)) || lone[0] || ok[0])[1];
  // Anions of two atoms (S₂²⁻, O₂²⁻) break the count of charges.
  const pair = ok.find(([k]) => /disulfide|peroxide/.test(k));
  if (m[3]) {
    const st = ROMAN.indexOf(m[3]) + 1;
    if (pair)
      return st * nm === q * na && /disulfide/.test(pair[0]) && st !== na / nm
        ? say("wrong", `${FH[x.id]} holds the disulfide ion S₂²⁻, so ${m[2]} is +${na / nm}.`)
        : null;
    if (st * nm !== q * na)
      return !st || ok.some(([k]) => OX_RE.test(k.split(" ")[0])) || (q * na) % nm
        ? null
        : say("wrong", `In ${FH[x.id]}, ${m[2]} is +${(q * na) / nm}, not +${st}.`);
    const plain = ok.find(([k]) => k === `${m[2]} ${m[5]}ide`);
    if (multi) return say("right");
    return say(
      "almost",
      plain
        ? `${m[2]} only forms +${st}, so the (${m[3].toUpperCase()}) is left out: <b>${plain[1]}</b>.`
        : `Usually named <b>${usual}</b>.`,
    );
  }
  if (!(m[1] || m[4])) return null;
  const [ct, ca] = [count(m[1]) || 1, count(m[4]) || 1];
  // A count that differs: what the name typed means, unless the right name
  // itself counts the second element (mono- against di- says it).
  if (ct === nm && ca !== na && ok.some(([k]) => k.endsWith(` ${MULT[na - 1]}${m[5]}ide`))) return null;
  if (ca === na && ct !== nm && nm > 1)
    return say("wrong", `${FH[x.id]} is <b>${MULT[nm - 1]}${m[2]} ${m[4] || ""}${m[5]}ide</b>.`);
  if (ct !== nm || ca !== na)
    return say(
      "wrong",
      `${esc(t)} is ${fHTML(mt + (ct > 1 ? ct : "") + e + (ca > 1 ? ca : ""))}, not ${FH[x.id]}.`,
    );
  return multi ? say("right") : say("almost", `Usually named <b>${usual}</b>.`);
};

const judgeName = (x, field, typed, X) => {
  const t = nameKey(typed);
  const ok = X.ok(x)[field];
  if (!t) return say("wrong");
  const has = (v) => ok.find(([k]) => k === v);
  // "monoxide" as well, where the name counts atoms (dinitrogen oxide).
  if (has(t) || (/^(di|tri)/.test(t) && has(t.replace(/\bmono ?o?xide/g, "oxide")))) return say("right");
  // Right but written otherwise: old ligand names, Arabic numerals, states
  // out of order, old names of ions.
  const near = (v, note) => {
    const m = v !== t && has(v);
    return m && say("almost", `${note}<b>${m[1]}</b>.`);
  };
  const old = /\b(ferr|cupr|mercur)(ic|ous)\b/.exec(t)?.[0];
  const lig = /(cyan|fluor|iod|chlor|brom)o(?=[a-z])/.exec(t);
  const close =
    (lig &&
      near(
        t.replace(/(cyan|fluor|iod|chlor|brom)o(?=[a-z])/g, "$1ido"),
        `IUPAC 2005 writes ${lig[1]}ido: `,
      )) ||
    near(
      t.replace(/\(([1-8])\)/g, (_, d) => `(${ROMAN[d - 1]})`),
      "Write the oxidation state in Roman numerals: ",
    ) ||
    near(t.replace(/\(([ivx]+),([ivx]+)\)/g, "($2,$1)"), "List them in increasing order: ") ||
    (old && near(t.replace(old, OLD.get(old)), `${old} means ${up(OLD.get(old))}: `));
  if (close) return close;
  // A polyatomic anion counted ("calcium dihydroxide") or a metal's one state
  // given ("silver(i) nitrate"), where the formula is metal and anions alone.
  const pm = field === "i" && /^([a-z]+)(?:\(([ivx]+)\))? (di|tri|tetra)?([a-z]+)$/.exec(t);
  const ion = pm && !(pm[2] && pm[3]) && X.means.get(pm[4])?.match(/^([A-Z][A-Za-z₀-₉]+)([²³]?)⁻$/);
  const plain = ion && has(`${pm[1]} ${pm[4]}`);
  if (plain) {
    const fm = RegExp(`^${X.sym.get(pm[1])}(?:\\(${normF(ion[1])}\\)(\\d+)|${normF(ion[1])})$`).exec(
      normF(x.f),
    );
    const n = +fm?.[1] || 1;
    const st = ROMAN.indexOf(pm[2]) + 1;
    if (fm && (!pm[3] || count(pm[3]) === n) && (!pm[2] || st === n * ("¹²³".indexOf(ion[2] || "¹") + 1)))
      return say(
        "almost",
        pm[2]
          ? `${pm[1]} only forms +${st}, so the (${pm[2].toUpperCase()}) is left out: <b>${plain[1]}</b>.`
          : `Usually named <b>${plain[1]}</b>.`,
      );
  }
  const hits = X.byName.get(t);
  const bin = !hits && field === "i" && binary(t, x, ok, X);
  if (bin) return bin;
  if (hits) {
    const full = field === "i" && ok.find(([k]) => k.replace(/\([ivx,]+\)/g, "") === t);
    if (full) return say("almost", `In full: <b>${full[1]}</b>.`);
    const f = hits.some((h) => h[1] === field) ? field : hits[0][1];
    const ids = [...new Set(hits.filter((h) => h[1] === f).map((h) => h[0]))];
    return say(
      "wrong",
      X.ok(x)[f].some(([k]) => k === t)
        ? `That is its ${f === "c" ? "common" : "chemical"} name.`
        : `That is ${f === "i" ? "the chemical name of " : ""}${called(ids)}.`,
    );
  }
  // Compared only with single names, never a text with its alternatives.
  const single = ok.filter(([, s]) => !/ \(|, /.test(s));
  // Notes read the name with today's ligand names, and say so.
  const tl = lig ? t.replace(/(cyan|fluor|iod|chlor|brom)o(?=[a-z])/g, "$1ido") : t;
  const also = (why) =>
    say("wrong", why.trim() && lig ? `${why.trim()} IUPAC 2005 writes ${lig[1]}ido.` : why.trim());
  for (const [k, shown] of single)
    if (k.replace(/[^a-z]/g, "").length > 5 && slip(tl, k)) {
      const why = meaning(tl, k, field, X);
      return why ? also(why) : say("almost", `Spelling: <b>${shown}</b>.`);
    }
  for (const [k] of single) {
    const why = meaning(tl, k, field, X).trim();
    if (why) return also(why);
  }
  return say("wrong");
};

const judge = (id, field, typed) =>
  field === "f" ? judgeFormula(CN[id], typed, formTables()) : judgeName(CN[id], field, typed, nameTables());
