// The table of cases for the Learn pane's answer checker, judge(id, field,
// typed): each what a learner might type, the verdict a chemistry teacher
// gives, and a piece of markup the note must hold. Derived from the page's
// own records (CN, SAME_SUBSTANCE, formula markup fHTML), by rules written
// here from what the checker must accept rather than from its code; the
// slips and typos are tables by hand. The node test checks each case, the
// browser test a sample of them against the page, and the benchmark times
// the checker over all of them.
import { plain, splitDots } from "./reference.mjs";

// Every element symbol, and D for deuterium.
const SYMBOLS = new Set(
  (
    "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr Rb " +
    "Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu Hf " +
    "Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf Db Sg " +
    "Bh Hs Mt Ds Rg Cn Nh Fl Mc Lv Ts Og D"
  ).split(" "),
);

// The symbols of a formula written with these capitals, or null when some
// letter is no part of a symbol (a coefficient x aside).
export const symbolsOf = (f) => {
  const body = f.replace(/(^|[.+ ])x/g, "$1");
  const syms = body.match(/[A-Z][a-z]*/g) ?? [];
  const letters = (body.match(/[a-z]/gi) ?? []).length;
  return syms.join("").length === letters && syms.every((s) => SYMBOLS.has(s)) ? syms : null;
};

// Remarks in parentheses that say something about a name without being one.
const REMARK =
  /^(a |in |of$|aq$|approx\.|commercial|concentrated|household|liquid|mixed|solid|suspension|variable)|[²³]/;

// The names a common or chemical name text gives: the whole text; in each
// part between " / ", the main name (outside the parentheses that follow a
// space), each alternative in those parentheses (split at "; ") or after
// ", ", without remarks; and each with "solution", "mainly" and "(aq)" left
// out.
export const namesOf = (text) => {
  const out = [text];
  for (const part of text.split(" / ")) {
    let main = "";
    const groups = [];
    let depth = 0;
    for (let k = 0; k < part.length; k++) {
      const ch = part[k];
      if (depth === 0 && ch === "(" && part[k - 1] === " ") {
        depth = 1;
        groups.push("");
      } else if (depth > 0) {
        depth += { "(": 1, ")": -1 }[ch] ?? 0;
        if (depth > 0) groups[groups.length - 1] += ch;
      } else main += ch;
    }
    const [first, ...after] = main.split(", ");
    out.push(first, ...[...after, ...groups.flatMap((g) => g.split("; "))].filter((s) => !REMARK.test(s)));
  }
  const all = out.map((s) => s.replace(/\s+/g, " ").trim()).filter(Boolean);
  const bare = all.map((s) =>
    s
      .replace(/\s*\(aq\)|\s*\bsolution\b|\bmainly\s+/g, "")
      .replace(/\s+/g, " ")
      .trim(),
  );
  return [...new Set([...all, ...bare])].filter(Boolean);
};

// Every way of typing a name that is as good as the name itself.
const spellings = (n) => [
  n,
  n.toUpperCase(),
  `  ${n.replace(/ /g, "   ")} `,
  n.replace(/-/g, " "),
  n.replace(/ /g, "-"),
  n.replace(/'/g, "’"),
  n.replace(/sulf/g, "sulph").replace(/aluminium/g, "aluminum"),
];

// Every way of typing a formula that is as good as the formula itself.
const SUB = "₀₁₂₃₄₅₆₇₈₉";
const formulaSpellings = (f) => {
  const dots = (sep) =>
    f
      .split(" + ")
      .map((c) => splitDots(c).join(sep))
      .join(" + ");
  const out = [
    f,
    ` ${f} `,
    [...f].join(" "),
    f.replace(/\d/g, (d) => SUB[d]),
    dots("·"),
    dots("*"),
    f.replace(/\[/g, "(").replace(/]/g, ")"),
    f.replace(/\[([^\]]*)](?!\d)/g, "$1"),
  ];
  return [...new Set(out)];
};

// Each way of writing the letters of f with other capitals.
const otherCapitals = (f) => {
  const at = [...f].flatMap((c, k) => (/[a-z]/i.test(c) ? [k] : []));
  const out = [];
  for (let m = 1; m < 1 << at.length; m++) {
    const a = [...f];
    at.forEach((k, b) => {
      if ((m >> b) & 1) a[k] = a[k] === a[k].toLowerCase() ? a[k].toUpperCase() : a[k].toLowerCase();
    });
    out.push(a.join(""));
  }
  return out;
};

// One slip that changes what a chemical (i) or common (c) name means:
// [record's common name, field, typed, what the note must say].
const MEANINGFUL_SLIPS = [
  ["Zinc blende (sphalerite)", "i", "zinc sulfite", "sulfite is SO₃²⁻, not S²⁻"],
  ["Gypsum", "i", "calcium sulfite dihydrate", "sulfite is SO₃²⁻"],
  ["Chile saltpetre", "i", "sodium nitrite", "nitrite is NO₂⁻, not NO₃⁻"],
  ["Table salt", "i", "sodium chlorate", "chlorate is ClO₃⁻"],
  ["Table salt", "i", "sodium chlorine", "chlorine is the element Cl"],
  ["Haematite (hematite)", "i", "iron(II) oxide", "(II) is the oxidation state +2, not +3"],
  ["Blue vitriol", "i", "copper(I) sulfate pentahydrate", "+1, not +2"],
  ["Magnetite", "i", "iron(II,II) oxide", "+2 and +2, not +2 and +3"],
  ["Alcohol / grain alcohol", "i", "ethanal", "-al means an aldehyde"],
  ["Ethylene", "i", "ethane", "-an- means only single bonds"],
  ["Marsh gas", "i", "methene", "-en- means a C=C double bond"],
  ["Marsh gas", "i", "ethane", "eth- means 2 carbon atoms, not 1"],
  ["Baking soda", "i", "sodium dicarbonate", "di- means 2"],
  ["Ozone", "i", "dioxygen", "di- means 2, not 3"],
  ["Cream of tartar", "i", "potassium hydroxide tartrate", "hydroxide is OH⁻, not H"],
  ["Caustic potash", "i", "potassium hydrogen", "hydrogen is H, not OH⁻"],
  ["Wood alcohol", "i", "ethanol", "<b>Alcohol / grain alcohol</b>"],
  ["Formalin (formaldehyde solution)", "i", "methanol", "<b>Wood alcohol</b>"],
  ["Hydrogen peroxide", "c", "hydrogen peroxite", "-ite means"],
];

// One slip in a name of six or more letters that changes nothing it means:
// [record's common name, field, typed, the right spelling the note gives].
const PLAIN_TYPOS = [
  ["Table salt", "i", "sodium chlorde", "sodium chloride"],
  ["Table salt", "i", "sodum chloride", "sodium chloride"],
  ["Table salt", "i", "sodiumchloride", "sodium chloride"],
  ["Limestone / chalk / marble", "i", "calcium carbonte", "calcium carbonate"],
  ["Saltpetre (nitre)", "i", "potasium nitrate", "potassium nitrate"],
  ["Caustic soda (lye)", "i", "sodium hydorxide", "sodium hydroxide"],
  ["Baking soda", "i", "sodium bicarbonat", "sodium bicarbonate"],
  ["Epsom salt", "i", "magnesium sulphate heptahydrat", "magnesium sulfate heptahydrate"],
  ["Aspirin", "i", "acetylsalicylic acd", "acetylsalicylic acid"],
  ["Chinese white / zinc white / philosopher's wool", "i", "zink oxide", "zinc oxide"],
  ["Rubbing alcohol", "i", "isopropyl alcohal", "isopropyl alcohol"],
  ["Baking soda", "c", "bakng soda", "Baking soda"],
  ["Epsom salt", "c", "Epsom salts", "Epsom salt"],
  ["Iron pyrites (fool's gold)", "c", "fools gold", "fool's gold"],
  ["Gypsum", "c", "gypsun", "Gypsum"],
  ["Quicklime (lime)", "c", "quiklime", "Quicklime"],
];

// Other answers that are simply wrong: a qualifier alone, a slip in a short
// name, a name where a formula is asked, anything else.
const WRONG = [
  ["Acetic acid (in vinegar)", "c", "in vinegar"],
  ["Freon-12 (a CFC)", "c", "a CFC"],
  ["Ammonia (household)", "c", "household"],
  ["Caustic soda (lye)", "c", "lie"],
  ["Urea", "i", "urae"],
  ["Table salt", "f", "salt"],
  ["Table salt", "f", "NaCl2"],
  ["Prussian blue", "f", "Fe4Fe(CN)63"],
  ["Water", "i", ""],
];

// The same atoms as the record's formula, written in another order.
const REORDERED = [
  ["Acetic acid (in vinegar)", "C2H4O2"],
  ["Formalin (formaldehyde solution)", "CH2O"],
  ["Urea", "CH4N2O"],
  ["Slaked lime", "CaH2O2"],
  ["Washing soda", "Na2CO13H20"],
  ["Red prussiate of potash", "K3C6N6Fe"],
];

// Answers a chemistry teacher marks with care: [record's common name, field,
// typed, verdict, a piece of the note, or null for no note at all]. Each
// note compares the typed word with the one right name it slips from, never
// with a text of alternatives; a carbon-chain ending is read as one only in a
// systematic chain name; a changed locant or chain stem is never a spelling.
const MARKED = [
  ["Hydrogen peroxide", "i", "hydrogen dioxide", "wrong", "is <b>dihydrogen dioxide</b>"],
  ["Hydrogen peroxide", "i", "dihydrogen dioxide", "almost", "Usually named <b>hydrogen peroxide</b>"],
  ["Slaked lime", "i", "calcium dihydroxide", "almost", "Usually named <b>calcium hydroxide</b>"],
  [
    "Laughing gas",
    "i",
    "nitrogen dioxide",
    "wrong",
    "nitrogen dioxide is NO<sub>2</sub>, not N<sub>2</sub>O",
  ],
  ["Laughing gas", "i", "dinitrogen dioxide", "wrong", "is N<sub>2</sub>O<sub>2</sub>, not N<sub>2</sub>O"],
  ["Quicklime (lime)", "i", "calcium dioxide", "wrong", "is CaO<sub>2</sub>, not CaO"],
  ["Dry ice", "i", "dicarbon dioxide", "wrong", "is C<sub>2</sub>O<sub>2</sub>, not CO<sub>2</sub>"],
  [
    "Red prussiate of potash",
    "i",
    "potassium hexacyanoferrate(II)",
    "wrong",
    "+2, not +3. IUPAC 2005 writes cyanido",
  ],
  [
    "Red prussiate of potash",
    "i",
    "potassium hexacyanoferrate",
    "wrong",
    "(III) is missing. IUPAC 2005 writes cyanido",
  ],
  ["Iron pyrites (fool's gold)", "i", "iron sulfide", "wrong", null],
  [
    "Iron pyrites (fool's gold)",
    "i",
    "iron(IV) sulfide",
    "wrong",
    "holds the disulfide ion S₂²⁻, so iron is +2",
  ],
  ["Magnetite", "i", "iron(II) oxide", "wrong", "iron in both states, +2 and +3: <b>iron(II,III)</b>"],
  ["Lunar caustic", "i", "silver(I) nitrate", "almost", "silver only forms +1, so the (I) is left out"],
  ["Milk of magnesia", "i", "magnesium(II) hydroxide", "almost", "magnesium only forms +2"],
  ["Dry ice", "i", "carbon oxide", "wrong", "di- is missing"],
  ["Dry ice", "i", "carbon monoxide", "wrong", "mono- means 1, not 2"],
  ["Ozone", "i", "oxygen", "wrong", "tri- is missing: tri- means 3"],
  ["Glycerol (glycerine)", "i", "propane-1,2-diol", "wrong", "where groups sit: 1,2,3, not 1,2"],
  ["Acetylene", "i", "acetylide", "wrong", null],
  ["Acetylene", "i", "acetylane", "almost", "Spelling: <b>acetylene</b>"],
  ["Ozone", "i", "ozene", "wrong", null],
  ["Ammonia (household)", "i", "azene", "wrong", null],
  ["Benzene", "i", "benzane", "almost", "Spelling: <b>benzene</b>"],
  ["Toluene", "i", "methylbenzane", "almost", "Spelling: <b>methylbenzene</b>"],
  ["Naphthalene (mothballs)", "i", "naphthalane", "almost", "Spelling"],
  ["Hydrazine", "i", "hydrazone", "almost", "Spelling"],
  ["Alcohol / grain alcohol", "i", "ethanal", "wrong", "-al means an aldehyde (–CHO), not an –OH group"],
  [
    "Quicklime (lime)",
    "i",
    "calcium oxite",
    "wrong",
    "-ite means an oxoanion with less oxygen than the -ate one",
  ],
  ["Red prussiate of potash", "i", "potassium hexacyanidoferrite(III)", "wrong", "or a complex anion"],
  ["Epsom salt", "i", "magnesium sulfate heptahydrite", "almost", "Spelling"],
  ["Quicklime (lime)", "i", "calcium oxate", "wrong", "usually of one element (Cl⁻, O²⁻)"],
  ["Dry ice", "i", "carbon dioxite", "wrong", "-ite means"],
  ["Iron pyrites (fool's gold)", "i", "iron(II) sulfide", "wrong", "sulfide is S²⁻, not S₂²⁻"],
  ["Potassium dichromate", "i", "potassium chromate", "wrong", "chromate is CrO₄²⁻, not Cr₂O₇²⁻"],
  ["Superphosphate of lime", "i", "calcium hydrogen phosphate monohydrate", "wrong", "di- means 2"],
  ["Carbolic acid", "c", "carbonic acid", "wrong", null],
  ["Rubbing alcohol", "i", "propan-1-ol", "wrong", "where groups sit: 2, not 1"],
  ["Lactic acid", "i", "3-hydroxypropanoic acid", "wrong", "2, not 3"],
  ["TNT", "i", "2-methyl-1,3,4-trinitrobenzene", "wrong", "1,3,5, not 1,3,4"],
  ["Chloroform", "i", "trichloroethane", "wrong", "eth- means 2 carbon atoms, not 1"],
  ["Freon-12 (a CFC)", "i", "dichlorodifluoroethane", "wrong", "eth- means 2"],
  ["Ether (diethyl ether)", "i", "methoxyethane", "wrong", "meth- means 1 carbon atom, not 2"],
  ["Cane sugar / table sugar", "i", "sucrase", "wrong", "-ase names an enzyme"],
  ["Laughing gas", "i", "dinitrogen monoxide", "right", null],
  ["Laughing gas", "i", "dinitrogen monooxide", "right", null],
  ["Laughing gas", "i", "nitrogen(I) oxide", "right", null],
  ["Laughing gas", "i", "nitrogen(II) oxide", "wrong", "nitrogen is +1, not +2"],
  ["Sand / quartz / silica", "i", "silicon(IV) oxide", "right", null],
  ["Dry ice", "i", "carbon(IV) oxide", "right", null],
  ["Haematite (hematite)", "i", "diiron trioxide", "almost", "<b>iron(III) oxide</b>"],
  ["Magnetite", "i", "triiron tetraoxide", "almost", "<b>iron(II,III) oxide</b>"],
  ["Red lead (minium)", "i", "trilead tetraoxide", "almost", "<b>lead(II,IV) oxide</b>"],
  ["Corundum / alumina", "i", "dialuminium trioxide", "almost", "<b>aluminium oxide</b>"],
  ["Baking soda", "i", "sodium hydrogencarbonate", "right", null],
  ["Potassium dichromate", "i", "potassium dichromate", "almost", "<b>potassium dichromate(VI)</b>"],
  ["Red prussiate of potash", "i", "potassium hexacyanoferrate(III)", "almost", "IUPAC 2005 writes cyanido"],
  ["Cryolite", "i", "sodium hexafluoroaluminate", "almost", "IUPAC 2005 writes fluorido"],
  ["Nessler's reagent", "i", "potassium tetraiodomercurate(II)", "almost", "IUPAC 2005 writes iodido"],
  [
    "Chinese white / zinc white / philosopher's wool",
    "i",
    "zinc(II) oxide",
    "almost",
    "zinc only forms +2, so the (II) is left out",
  ],
  ["Table salt", "i", "sodium(I) chloride", "almost", "sodium only forms +1"],
  ["Haematite (hematite)", "i", "ferric oxide", "almost", "ferric means iron(III)"],
  ["Haematite (hematite)", "i", "ferrous oxide", "wrong", "ferrous means iron(II), not iron(III)"],
  ["Calomel", "i", "mercurous chloride", "almost", "mercurous means mercury(I)"],
  ["Haematite (hematite)", "i", "iron(3) oxide", "almost", "Roman numerals"],
  ["Haematite (hematite)", "i", "iron(ix) oxide", "wrong", null],
  ["Haematite (hematite)", "i", "iron oxide", "wrong", "The oxidation state (III) is missing"],
  ["Magnetite", "i", "iron(III,II) oxide", "almost", "increasing order: <b>iron(II,III) oxide</b>"],
  ["Magnetite", "i", "iron(II,II) oxide", "wrong", "(II,II) are the oxidation states +2 and +2"],
  ["Rubbing alcohol", "f", "CH3CH2CH2OH", "wrong", "a different compound (an isomer)"],
  ["Rubbing alcohol", "f", "CH3CHOHCH3", "almost", "The same atoms"],
  ["Alcohol / grain alcohol", "f", "CH3OCH3", "wrong", "an isomer"],
  ["Alcohol / grain alcohol", "f", "CH3CH2OH", "almost", "The same atoms"],
  ["Acetic acid (in vinegar)", "f", "HCOOCH3", "wrong", "an isomer"],
  ["Acetic acid (in vinegar)", "f", "CH3CO2H", "almost", "The same atoms"],
  ["Acetone", "f", "CH3CH2CHO", "wrong", "an isomer"],
  ["Urea", "f", "NH4OCN", "wrong", "an isomer"],
  ["Oil of vitriol", "f", "SO2(OH)2", "almost", "The same atoms"],
  ["Rubbing alcohol", "f", "C3H7OH", "almost", "The same atoms"],
  ["Lactic acid", "f", "CH3CH2OCOOH", "wrong", "an isomer"],
  ["Chinese white / zinc white / philosopher's wool", "i", "zinc(III) oxide", "wrong", "zinc is +2, not +3"],
  ["Water", "i", "hydrogen(I) oxide", "almost", "Usually named <b>oxidane</b>"],
  ["Alcohol / grain alcohol", "i", "etanol", "almost", "Spelling: <b>ethanol</b>"],
  ["Glycerol (glycerine)", "i", "propan-1,2,3-triol", "almost", "Spelling: <b>propane-1,2,3-triol</b>"],
  ["Quicklime (lime)", "i", "calcium monoxide", "almost", "Usually named <b>calcium oxide</b>"],
  ["Aqua regia", "i", "2 : 3 mixture of concentrated nitric and hydrochloric acids", "wrong", null],
  ["Freon-12 (a CFC)", "c", "Freon-13", "wrong", null],
  ["Dolomite", "f", "CaCo3.MgCo3", "wrong", "Capitals matter: Co is cobalt, not C (carbon) and O (oxygen)."],
];

// The cases: { rule, id, field, typed, verdict, note (a piece of it, or a
// list of pieces) }.
export function judgeCases({ CN, SAME_SUBSTANCE, fHTML }) {
  const cases = [];
  const add = (rule, r, field, typed, verdict, note = "") =>
    cases.push({ rule, id: CN.indexOf(r), field, typed, verdict, note });
  const byName = new Map(CN.map((r) => [r.c, r]));
  const one = (c) => byName.get(c) ?? assertNever(c);
  const key = (r) => plain(r.f);
  const linked = (x, y) => (SAME_SUBSTANCE[x.c] ?? []).includes(y.c);

  for (const r of CN) {
    for (const typed of formulaSpellings(r.f))
      add("own formula, typed any accepted way", r, "f", typed, "right");
    for (const n of namesOf(r.i))
      for (const s of spellings(n)) add("own chemical name, any spelling", r, "i", s, "right");
    for (const y of CN.filter((y) => key(y) === key(r)))
      for (const n of namesOf(y.c))
        for (const s of spellings(n))
          add("a common name of the formula shown, any spelling", r, "c", s, "right");
  }
  for (const [c, to] of Object.entries(SAME_SUBSTANCE))
    for (const t of to) {
      add("the formula of the same substance", one(c), "f", one(t).f, "almost", fHTML(one(c).f));
      for (const n of namesOf(one(t).i))
        add("the chemical name of the same substance", one(c), "i", n, "right");
    }

  for (const r of CN) {
    const own = symbolsOf(r.f);
    for (const v of otherCapitals(r.f)) {
      const syms = symbolsOf(v);
      const rule = "the formula with other capitals";
      const other = CN.find((y) => y.f === v);
      if (other) add(rule, r, "f", v, "wrong", `<b>${other.c}</b>`);
      else if (!syms) add(rule, r, "f", v, "almost", `Mind the capitals: ${fHTML(r.f)}`);
      else add(rule, r, "f", v, "wrong", `${syms.find((s) => !own.includes(s))} is `);
    }
  }

  for (const x of CN)
    for (const y of CN)
      if (key(x) !== key(y) && !linked(x, y)) {
        add("another record's formula", x, "f", y.f, "wrong", [`<b>${y.c}</b>`, fHTML(y.f)]);
      }

  // Chemical names of other records of the group, except those the record
  // accepts: of a record linked as the same substance, or of one with the
  // same formula that shares a chemical name with it (never an isomer's).
  const bare = (r) => new Set(namesOf(r.i).map((n) => n.toLowerCase()));
  const shares = (x, y) => [...bare(x)].some((n) => bare(y).has(n));
  for (const x of CN) {
    const mine = new Set(
      CN.filter((y) => y === x || linked(x, y) || (key(y) === key(x) && shares(x, y))).flatMap((y) => [
        ...bare(y),
      ]),
    );
    for (const y of CN.filter((y) => y.g === x.g && y !== x))
      for (const n of namesOf(y.i).filter((n) => !mine.has(n.toLowerCase())))
        add("another record's chemical name", x, "i", n, "wrong", `<b>${y.c}</b>`);
  }

  for (const [c, f] of REORDERED)
    add("the same atoms in another order", one(c), "f", f, "almost", fHTML(one(c).f));
  for (const [c, field, typed, note] of MEANINGFUL_SLIPS)
    add("a slip that changes the meaning", one(c), field, typed, "wrong", note);
  for (const [c, field, typed, right] of PLAIN_TYPOS)
    add("a plain typo", one(c), field, typed, "almost", `Spelling: <b>${right}</b>`);
  for (const [c, field, typed] of WRONG) add("anything else", one(c), field, typed, "wrong");
  for (const [c, field, typed, verdict, note] of MARKED)
    add("names and formulas marked with care", one(c), field, typed, verdict, note);
  return cases;
}

const assertNever = (c) => {
  throw new Error(`no record ${c}`);
};
