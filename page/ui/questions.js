// The quiz's questions: which compounds are asked, the rules for wrong
// options, the three question makers and the line naming a picked option.
// Pure apart from the page's random choices; uses dom.js (shuf, rnd) and
// records.js.

// Questions in a new quiz; the makers take turns, in the order of QG.
const QUIZ_LENGTH = 10;

// The compounds the quiz asks about: must-know records that are not mixtures.
const pool = CN.filter((r) => r.core && !isMix(r));

// Up to n wrong options for x: no two share a formula, none shares x's,
// no mixture, and none whose formula key starts or is the start of x's.
// The formulas of records kept apart from x or from a chosen option
// (KEPT_APART) count as seen, so no two options can both be defended.
// Records of x's group stand in the candidates twice, so they come up more.
const others = (x, key, n) => {
  const px = KEY[x.id];
  const seen = new Set([px, ...APART_KEYS[x.id]]);
  const out = [];
  for (const y of shuf(CN.filter((r) => r.g === x.g).concat(CN))) {
    const py = KEY[y.id];
    if (seen.has(py) || isMix(y) || py.startsWith(px) || px.startsWith(py)) continue;
    seen.add(py);
    for (const k of APART_KEYS[y.id]) seen.add(k);
    out.push(key(y));
    if (out.length === n) break;
  }
  return out;
};

// A question: its text, the options in random order, the right one and the
// explanation shown after answering.
const question = (q, a, wrong, why) => ({ q, o: shuf([a, ...wrong]), a, why });

// The makers, each given a compound (a random one from the pool if none):
// its formula, its common name, its chemical name.
const QG = [
  (x = rnd(pool)) =>
    question(
      `What is the formula of <b>${inSentence(x.c)}</b>?`,
      FH[x.id],
      others(x, (y) => FH[y.id], 3),
      `${x.c} is ${x.i}, ${FH[x.id]}. ${x.u}`,
    ),
  (x = rnd(pool)) =>
    question(
      `What is the common name of ${FH[x.id]}?`,
      x.c,
      others(x, (y) => y.c, 3),
      `${FH[x.id]} (${x.i}) is called ${inSentence(x.c)}. ${x.u}`,
    ),
  (x = rnd(pool)) =>
    question(
      `What is the chemical name of <b>${inSentence(x.c)}</b>?`,
      x.i,
      others(x, (y) => y.i, 3),
      `${x.c} = ${FH[x.id]}. ${x.u}`,
    ),
];

// What option o of maker m really is, one line of markup: a formula's
// compounds, a common name's formula, a chemical name's formula and
// compounds (worded so that it stays true of solutions and of mixtures
// named by their main part); every record with that value named (records sharing a chemical
// name share a formula), names as inside a sentence. "" for a value of no record.
const pickedLine = (m, o) => {
  const rs = CN.filter((r) => [FH[r.id], r.c, r.i][m] === o);
  const c = rs.map((r) => inSentence(r.c));
  const or = c.length > 1 ? `${c.slice(0, -1).join(", ")} or ${c.at(-1)}` : c[0];
  const f = rs.length ? FH[rs[0].id] : "";
  return rs.length
    ? [
        `${o} is the formula of ${or}.`,
        `${o} has the formula ${f}.`,
        `${o} (${f}) is the chemical name of ${or}.`,
      ][m]
    : "";
};
