// The Quiz pane: the question makers (drawn in bulk inside the page and
// checked against the catalogue), and quizzes played with real clicks.
import assert from "node:assert/strict";
import { test } from "node:test";
import { QUIZ_LENGTH, QUIZ_MAKERS } from "../shared/constants.mjs";
import { pageFacts, useBrowser } from "./harness.mjs";
import {
  answer,
  catalogue,
  checkQuestion,
  explain,
  FORMULA_Q,
  inSentence,
  lookups,
  makerTurns,
  related,
  rightOption,
  shown,
  substanceLinks,
  SYSTEMATIC_Q,
} from "./quizcheck.mjs";

const b = useBrowser();

const DRAWS = 3000; // per maker

// Calls each maker counts[m] times inside the page. The questions travel
// back as indices into a table of their distinct strings, which keeps the
// transfer small; they are rebuilt here as the page made them.
const draw = async (page, counts) => {
  const { strs, made } = await page.evaluate((counts) => {
    const strs = [];
    const at = new Map();
    const id = (s) => {
      if (!at.has(s)) at.set(s, strs.push(s) - 1);
      return at.get(s);
    };
    const made = TVQ._t.QG.map((make, m) =>
      Array.from({ length: counts[m] }, () => {
        const Q = make();
        const o = Array.isArray(Q.o) ? Q.o.map(id) : [id(Q.o)];
        return [id(Object.keys(Q).sort().join()), id(Q.q), id(Q.a), id(Q.why), o];
      }),
    );
    return { strs, made };
  }, counts);
  return made.map((list) =>
    list.map(([keys, q, a, why, o]) => ({
      keys: strs[keys],
      q: strs[q],
      a: strs[a],
      why: strs[why],
      o: o.map((k) => strs[k]),
    })),
  );
};

test("question makers: four distinct options, one answer, filtered distractors, exact texts", async (t) => {
  const page = await b.open(t);
  const CN = await catalogue(page);
  const L = lookups(CN);
  // The page's pool is the must-know records without mixtures.
  assert.deepEqual(
    (await pageFacts(page)).pool,
    L.pool.map((r) => r.c),
  );
  assert.ok(!L.pool.some((r) => r.c === "Aqua regia"));
  const same = await substanceLinks(page, L);
  assert.ok(same.length > 0);

  // No quiz pane is opened: the makers are called directly, in bulk.
  const drawn = await draw(page, [DRAWS, DRAWS, DRAWS]);
  const nonMixNames = CN.filter((r) => !r.mix)
    .map((r) => r.c)
    .sort();
  let prefixRelatedDistractors = 0;

  drawn.forEach((questions, m) => {
    const asked = new Set();
    const offeredKeys = new Set();
    const offeredNames = new Set();
    const answerAt = new Set();
    for (const Q of questions) {
      const where = `maker ${m}: ${JSON.stringify(Q)}`;
      assert.equal(Q.keys, "a,o,q,why", where);
      const { x, keys } = checkQuestion(L, same, m, Q, where);
      const wrong = keys.filter((k) => k !== x.key);
      if (wrong.some((k, i) => wrong.some((j, n) => n !== i && related(k, j)))) prefixRelatedDistractors++;
      asked.add(x);
      answerAt.add(Q.o.indexOf(Q.a));
      for (const k of keys) offeredKeys.add(k);
      if (m === 1) for (const o of Q.o) offeredNames.add(o);
    }
    assert.equal(asked.size, L.pool.length, `maker ${m} asks every pool record`);
    assert.equal(answerAt.size, 4, `maker ${m} shuffles the answer among the options`);
    assert.equal(offeredKeys.size, L.nonMixKeys.size, `maker ${m} offers every non-mixture formula`);
    if (m === 1) assert.deepEqual([...offeredNames].sort(), nonMixNames, "every non-mixture can be offered");
  });
  // The prefix tests compare with the asked compound only, so two distractors
  // may still be prefix-related to each other (Soda ash and Washing soda).
  assert.ok(prefixRelatedDistractors > 0);
});

test("known look-alikes and shared formulas are never offered for each other", async (t) => {
  // Pairs (either way round) that must never stand in the same question
  // when one of them is asked.
  const PAIRS = [
    ["Water", "Hydrogen peroxide"],
    ["Soda ash", "Washing soda"],
    ["Quicklime (lime)", "Slaked lime"],
    ["Quicklime (lime)", "Lime water"],
    ["Quicklime (lime)", "Bleaching powder"],
    ["Zinc blende (sphalerite)", "White vitriol"],
    ["Haematite (hematite)", "Rust"],
    ["Bauxite", "Corundum / alumina"],
    ["Limestone / chalk / marble", "Dolomite"],
    ["Slaked lime", "Lime water"],
    ["Grape sugar / blood sugar", "Fruit sugar"],
    ["Table salt", "Rock salt / halite"],
  ];
  const page = await b.open(t);
  const names = await page.evaluate(() => TVQ._t.CN.map((r) => r.c));
  for (const pair of PAIRS) for (const n of pair) assert.ok(names.includes(n), n);
  // Common-name questions only: their options are the names themselves.
  const [, qs] = await draw(page, [0, DRAWS, 0]);
  let checked = 0;
  for (const Q of qs)
    for (const [p, q] of PAIRS)
      if ((Q.a === p || Q.a === q) && Q.o.includes(p) && Q.o.includes(q))
        assert.fail(`${p} and ${q} together: ${JSON.stringify(Q)}`);
      else if (Q.a === p || Q.a === q) checked++;
  assert.ok(checked > 100);
  const limeWater = qs.filter((Q) => Q.q === "What is the common name of Ca(OH)<sub>2</sub>?");
  assert.ok(limeWater.some((Q) => Q.a === "Slaked lime") && limeWater.some((Q) => Q.a === "Lime water"));
});

test("records kept apart are never offered for each other", async (t) => {
  // [asked record, record never among its options]: one substance, and
  // names that also denote the other's substance.
  const CASES = [
    ["Ammonia (household)", "Ammonium hydroxide"],
    ["Ammonium hydroxide", "Ammonia (household)"],
    ["Rubbing alcohol", "Alcohol / grain alcohol"],
    ["Alcohol / grain alcohol", "Rubbing alcohol"],
    ["Caustic soda (lye)", "Caustic potash"],
    ["Caustic potash", "Caustic soda (lye)"],
  ];
  const page = await b.open(t);
  const L = lookups(await catalogue(page));
  // The value a maker shows for a record as an option.
  const shownAs = [(r) => r.fh, (r) => r.c, (r) => r.i];
  for (const [asked, other] of CASES) {
    const x = L.byName.get(asked);
    const y = L.byName.get(other);
    assert.ok(x && y, `${asked}, ${other}`);
    // Every maker draws this record: the pool holds it alone (the second is
    // not must-know, so it is asked here only).
    await page.evaluate((id) => TVQ._t.pool.splice(0, Infinity, TVQ._t.CN[id]), x.id);
    const drawn = await draw(page, [DRAWS, DRAWS, DRAWS]);
    drawn.forEach((questions, m) => {
      assert.equal(questions.length, DRAWS);
      for (const Q of questions) {
        const where = `maker ${m}: ${JSON.stringify(Q)}`;
        assert.equal(explain(L, m, Q)?.x, x, where);
        assert.equal(Q.o.length, 4, where);
        assert.ok(!Q.o.includes(shownAs[m](y)), `${other} offered for ${asked}: ${where}`);
      }
    });
  }
  assert.deepEqual(page.errors, []);
});

test("a quiz played with clicks: marking, feedback, score screen and New quiz", async (t) => {
  const page = await b.open(t, { hash: "#quiz" });
  const L = lookups(await catalogue(page));
  const markup = await page.evaluate(() => {
    const sec = document.querySelector("#pane-quiz > .sec");
    const t = sec.querySelector(".ptitle");
    return {
      kids: [...sec.children].map((e) => e.id || e.className),
      title: [...t.children].map((e) => [e.tagName, e.id, e.className, e.textContent]),
    };
  });
  assert.deepEqual(markup, {
    kids: ["ptitle", "quizBody", "muted small"],
    title: [
      ["H2", "", "", "Self-check quiz"],
      ["BUTTON", "quizNew", "btn", "New quiz"],
    ],
  });

  const { quizLength: n, makers: M } = await pageFacts(page);
  const orders = [];
  for (const plan of ["wrong right", "all right"]) {
    let score = 0;
    const makers = [];
    for (let k = 0; k < n; k++) {
      const beRight = plan === "all right" || (plan === "wrong right" && k % 2 === 1);
      makers.push((await answer(page, L, beRight, k, score, n)).m);
      if (beRight) score++;
    }
    // The makers took turns: formula, common-name and systematic-name
    // questions, as many of each as the turns give.
    assert.deepEqual(
      Array.from({ length: M }, (_, m) => makers.filter((x) => x === m).length),
      makerTurns(n, M),
      plan,
    );
    orders.push(makers.join(""));
    const end = await page.evaluate(() =>
      [...document.getElementById("quizBody").children].map((e) => [
        e.tagName,
        e.id,
        e.className,
        e.textContent,
      ]),
    );
    // What follows the two (the review, or a congratulation) is checked with
    // the review.
    assert.deepEqual(end.slice(0, 2), [
      ["H3", "", "", `Score: ${score} / ${n}`],
      ["BUTTON", "qAgain", "btn pri", "New quiz"],
    ]);
    await page.click("#qAgain");
  }
  // The questions are shuffled, not left in maker order.
  const makerOrder = Array.from({ length: n }, (_, k) => k % M).join("");
  assert.ok(
    orders.some((o) => o !== makerOrder),
    orders.join(" "),
  );
  assert.equal((await shown(page)).progress, `Question 1 of ${n} · Score 0`);
  assert.deepEqual(page.errors, []);
});

test("the header's New quiz drops the quiz in progress", async (t) => {
  const page = await b.open(t, { hash: "#quiz" });
  const L = lookups(await catalogue(page));
  const n = (await pageFacts(page)).quizLength;
  await answer(page, L, true, 0, 0, n);
  await answer(page, L, true, 1, 1, n);
  // Mid-question, answered but not advanced.
  const S = await shown(page);
  await page.click(`#quizBody .qo >> nth=${rightOption(L, S).right}`);
  await page.click("#quizNew");
  const fresh = await shown(page);
  assert.equal(fresh.progress, `Question 1 of ${n} · Score 0`);
  assert.deepEqual(fresh.disabled, [false, false, false, false]);
  assert.deepEqual(fresh.fb, []);
  await answer(page, L, true, 0, 0, n);
  await page.click("#quizNew");
  assert.equal((await shown(page)).progress, `Question 1 of ${n} · Score 0`);
});

test("the quiz is made when its pane first opens and kept while away", async (t) => {
  const page = await b.open(t);
  const body = () => page.evaluate(() => document.getElementById("quizBody").innerHTML);
  assert.equal(await body(), "");
  await page.click('.tab[data-tab="cards"]');
  assert.equal(await body(), "");
  await page.click('.tab[data-tab="quiz"]');
  const L = lookups(await catalogue(page));
  const n = (await pageFacts(page)).quizLength;
  await answer(page, L, false, 0, 0, n);
  // Answered, not advanced: the marked question is kept as it is.
  const S = await shown(page);
  await page.click(`#quizBody .qo >> nth=${rightOption(L, S).right}`);
  const marked = await body();
  for (const name of ["table", "cards", "tips", "quiz", "table", "quiz"]) {
    await page.click(`.tab[data-tab="${name}"]`);
    assert.equal(await body(), marked, name);
  }
  // A finished quiz is kept too.
  await page.click("#quizBody .qfb button");
  for (let k = 2; k < n; k++) await answer(page, L, true, k, k - 1, n);
  const done = await body();
  assert.ok(done.startsWith(`<h3>Score: ${n - 1} / ${n}</h3>`), done);
  await page.click('.tab[data-tab="cards"]');
  await page.click('.tab[data-tab="quiz"]');
  assert.equal(await body(), done);
});

test("common names inside questions and explanations keep proper names and abbreviations", async (t) => {
  const page = await b.open(t);
  const made = await page.evaluate(() =>
    TVQ._t.CN.map((x) => [x.c, TVQ._t.QG[0](x).q, TVQ._t.QG[1](x).why, TVQ._t.QG[2](x).q]),
  );
  for (const [c, formulaQ, nameWhy, systematicQ] of made) {
    const n = inSentence(c);
    assert.equal(FORMULA_Q.exec(formulaQ)?.[1], n, formulaQ);
    assert.equal(SYSTEMATIC_Q.exec(systematicQ)?.[1], n, systematicQ);
    assert.ok(nameWhy.includes(` is called ${n}. `), nameWhy);
  }
  // Spot checks of the rule itself: the first letter goes down unless the
  // first word is a proper name or an abbreviation.
  const shown = new Map(made.map(([c, q]) => [c, FORMULA_Q.exec(q)[1]]));
  assert.equal(shown.get("Plaster of Paris"), "plaster of Paris");
  assert.equal(shown.get("Epsom salt"), "Epsom salt");
  assert.equal(shown.get("CNG / natural gas"), "CNG / natural gas");
  assert.equal(shown.get("Caustic soda (lye)"), "caustic soda (lye)");
});

test(`a new quiz is ${QUIZ_LENGTH} questions, the ${QUIZ_MAKERS} makers taking turns`, async (t) => {
  const page = await b.open(t, { hash: "#quiz" });
  const { quizLength, makers } = await pageFacts(page);
  assert.deepEqual({ quizLength, makers }, { quizLength: QUIZ_LENGTH, makers: QUIZ_MAKERS });
  assert.equal((await shown(page)).progress, `Question 1 of ${QUIZ_LENGTH} · Score 0`);
});
