// Checks of quiz questions against the catalogue, and a quiz question
// answered through the page with real clicks.
import assert from "node:assert/strict";

// Common names that start with a proper name or an abbreviation, and so keep
// their capital inside a sentence; every other name starts there with a
// small letter, and keeps the rest as written ("plaster of Paris").
const CAPITALISED = new Set([
  "Epsom salt",
  "Chile saltpetre",
  "MSG",
  "Mohr's salt",
  "Prussian blue",
  "Nessler's reagent",
  "Glauber's salt",
  "Chinese white / zinc white / philosopher's wool",
  "LPG",
  "CNG / natural gas",
  "Freon-12 (a CFC)",
  "TNT",
]);
export const inSentence = (c) => (CAPITALISED.has(c) ? c : c[0].toLowerCase() + c.slice(1));

export const FORMULA_Q = /^What is the formula of <b>(.*)<\/b>\?$/;
export const NAME_Q = /^What is the common name of (.*)\?$/;
export const SYSTEMATIC_Q = /^What is the chemical name of <b>(.*)<\/b>\?$/;

// The catalogue as the page holds it, with each record's formula markup
// and plain key.
export const catalogue = (page) =>
  page.evaluate(() =>
    TVQ._t.CN.map((r) => ({ ...r, fh: TVQ._t.fHTML(r.f), key: TVQ._t.plain(r.f), mix: r.f.includes(" + ") })),
  );

// Lookups from what a question shows back to the catalogue.
export const lookups = (CN) => {
  const pool = CN.filter((r) => r.core && !r.mix);
  const byLowName = new Map(CN.map((r) => [inSentence(r.c), r]));
  assert.equal(byLowName.size, CN.length, "common names as written in a sentence identify records");
  const byName = new Map(CN.map((r) => [r.c, r]));
  // Formula markup and systematic names may be shared, but only by records
  // with the same plain key.
  const keyOf = (field) => {
    const m = new Map();
    for (const r of CN) {
      assert.ok(!m.has(r[field]) || m.get(r[field]) === r.key, `${field} ${r[field]}`);
      m.set(r[field], r.key);
    }
    return m;
  };
  const nonMixKeys = new Set(CN.filter((r) => !r.mix).map((r) => r.key));
  return { CN, pool, byLowName, byName, keyByFh: keyOf("fh"), keyBySys: keyOf("i"), nonMixKeys };
};

// The line that names a wrong pick o of maker m: a formula's compounds, a
// common name's formula, a chemical name's formula and compounds, every
// record with that value named as inside a sentence.
export const pickedOf = (L, m, o) => {
  const rs = L.CN.filter((r) => [r.fh, r.c, r.i][m] === o);
  const names = rs.map((r) => inSentence(r.c));
  const or = names.length > 1 ? `${names.slice(0, -1).join(", ")} or ${names.at(-1)}` : names[0];
  return [
    `${o} is the formula of ${or}.`,
    `${o} has the formula ${rs[0].fh}.`,
    `${o} (${rs[0].fh}) is the chemical name of ${or}.`,
  ][m];
};

// Finds the asked record, the expected answer and explanation, and the plain
// key of each option, for one question as made by maker m. For a common-name
// question on a formula shared by two pool records (Ca(OH)2) the asked record
// is the one whose name is the answer.
export const explain = (L, m, Q) => {
  let x, why, keys;
  if (m === 0) {
    const got = FORMULA_Q.exec(Q.q);
    x = got && L.byLowName.get(got[1]);
    if (x) why = `${x.c} is ${x.i}, ${x.fh}. ${x.u}`;
    keys = Q.o.map((o) => L.keyByFh.get(o));
    if (x) return { x, a: x.fh, why, keys };
  } else if (m === 1) {
    const got = NAME_Q.exec(Q.q);
    x = L.byName.get(Q.a);
    if (!got || !x || x.fh !== got[1]) x = undefined;
    if (x) why = `${x.fh} (${x.i}) is called ${inSentence(x.c)}. ${x.u}`;
    keys = Q.o.map((o) => L.byName.get(o)?.key);
    if (x) return { x, a: x.c, why, keys };
  } else {
    const got = SYSTEMATIC_Q.exec(Q.q);
    x = got && L.byLowName.get(got[1]);
    if (x) why = `${x.c} = ${x.fh}. ${x.u}`;
    keys = Q.o.map((o) => L.keyBySys.get(o));
    if (x) return { x, a: x.i, why, keys };
  }
  return null;
};

export const related = (p, q) => p.startsWith(q) || q.startsWith(p);

// Formula keys of the records the quiz keeps apart (one substance, or a
// name of one that also denotes the other), each pair both ways.
export const substanceLinks = async (page, L) =>
  (await page.evaluate(() => TVQ._t.KEPT_APART)).flatMap(([a, b]) => {
    const [p, q] = [L.byName.get(a).key, L.byName.get(b).key];
    return [
      [p, q],
      [q, p],
    ];
  });

// Checks one question as maker m made it: exact texts, four different
// options with exactly one answer, four different non-mixture formulas, no
// two of one substance (same: pairs of linked formula keys), and no
// distractor whose formula key starts or is the start of the asked one's.
// Returns the asked record and the plain keys of the options.
export const checkQuestion = (L, same, m, Q, where) => {
  const e = explain(L, m, Q);
  assert.ok(e, `question text names no catalogue record: ${where}`);
  const { x, keys } = e;
  assert.ok(L.pool.includes(x), `${x.c} is not in the pool: ${where}`);
  assert.equal(Q.a, e.a, where);
  assert.equal(Q.why, e.why, where);
  assert.equal(Q.o.length, 4, where);
  assert.equal(new Set(Q.o).size, 4, where);
  assert.equal(Q.o.filter((o) => o === Q.a).length, 1, where);
  // Every option is a non-mixture's value, and the four formulas differ.
  for (const k of keys) assert.ok(L.nonMixKeys.has(k), `option without a non-mixture record: ${where}`);
  assert.equal(new Set(keys).size, 4, `two options share a formula: ${where}`);
  for (const [p, q] of same)
    assert.ok(!(keys.includes(p) && keys.includes(q)), `two options are one substance: ${where}`);
  assert.equal(keys[Q.o.indexOf(Q.a)], x.key, where);
  for (const k of keys)
    if (k !== x.key) assert.ok(!related(k, x.key), `prefix-related distractor ${k}: ${where}`);
  return { x, keys };
};

// The shown question: progress line, question markup, options and
// feedback, as the page has them.
export const shown = (page) =>
  page.evaluate(() => {
    const body = document.getElementById("quizBody");
    const opts = [...body.querySelectorAll(".qopts > button.qo")];
    const fb = body.querySelector(".qfb");
    return {
      kids: [...body.children].map((e) => `${e.tagName}.${e.className}`),
      progress: body.querySelector("p.muted")?.textContent,
      q: body.querySelector("h3.qq")?.innerHTML,
      o: opts.map((e) => e.innerHTML),
      cls: opts.map((e) => e.className),
      disabled: opts.map((e) => e.disabled),
      fb: fb && [...fb.children].map((e) => [e.tagName, e.className, e.innerHTML]),
    };
  });

// The maker, the asked record, the index of the right option and the
// explanation, worked out from the question text and the catalogue.
export const rightOption = (L, S) => {
  const m = FORMULA_Q.test(S.q) ? 0 : NAME_Q.test(S.q) ? 1 : SYSTEMATIC_Q.test(S.q) ? 2 : -1;
  assert.ok(m >= 0, S.q);
  let e = null;
  for (const a of S.o) e ??= explain(L, m, { q: S.q, a, o: S.o });
  assert.ok(e, S.q);
  return { m, x: e.x, right: S.o.indexOf(e.a), why: e.why };
};

// Answers the shown question, the k-th of total (rightly or not), and checks
// the marking. Returns the maker, the asked record, the question as shown,
// the indices of the picked and the right option, and the explanation.
export const answer = async (page, L, beRight, k, score, total) => {
  const S = await shown(page);
  assert.deepEqual(S.kids, ["P.muted", "H3.qq", "DIV.qopts", "DIV.qfb"]);
  assert.equal(S.progress, `Question ${k + 1} of ${total} · Score ${score}`);
  assert.equal(S.o.length, 4);
  assert.deepEqual(S.fb, []);
  assert.deepEqual(S.disabled, [false, false, false, false]);
  const { m, x, right, why } = rightOption(L, S);
  const pick = beRight ? right : (right + 1 + (k % 3)) % 4;
  await page.click(`#quizBody .qo >> nth=${pick}`);
  // A second click, on any option, changes nothing: all are disabled.
  await page.evaluate(() => document.querySelectorAll("#quizBody .qo").forEach((e) => e.click()));
  const after = await shown(page);
  assert.deepEqual(after.disabled, [true, true, true, true]);
  assert.deepEqual(
    after.cls,
    S.o.map((_, i) => (i === right ? "qo ok" : i === pick ? "qo bad" : "qo")),
  );
  assert.deepEqual(after.fb, [
    ["P", beRight ? "okt" : "badt", `<b>${beRight ? "Correct." : "Not quite."}</b> ${why}`],
    ...(beRight ? [] : [["P", "qpk", pickedOf(L, m, S.o[pick])]]),
    ["BUTTON", "btn pri", k < total - 1 ? "Next question →" : "See score"],
  ]);
  assert.equal(after.progress, S.progress, "the shown question is marked in place");
  await page.click("#quizBody .qfb button");
  return { m, x, S, pick, right, why };
};

// How many questions each maker asks in a quiz of the given length when the
// makers take turns, the first maker first.
export const makerTurns = (length, makers) =>
  Array.from({ length: makers }, (_, m) => Math.ceil((length - m) / makers));
