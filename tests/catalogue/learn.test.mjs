// The Learn pane's pure code, loaded outside the browser: the answer checker
// over the whole table of cases (tests/shared/judge-cases.mjs), and the
// round's scheduling over many rounds with the page's own random choices.
import assert from "node:assert/strict";
import { test } from "node:test";
import { loadPageCode } from "../shared/page-code.mjs";
import { judgeCases } from "../shared/judge-cases.mjs";

const P = loadPageCode();
const own = (v) => JSON.parse(JSON.stringify(v));

// The cases by rule, each rule one test; a failure lists up to 20 cases.
const byRule = new Map();
for (const c of judgeCases(P)) byRule.set(c.rule, [...(byRule.get(c.rule) ?? []), c]);
for (const [rule, cases] of byRule)
  test(`judge: ${rule} → ${[...new Set(cases.map((c) => c.verdict))].join(", ")}`, () => {
    const failed = [];
    for (const c of cases) {
      const got = own(P.judge(c.id, c.field, c.typed));
      // A note of null: the case must have none.
      const pieces = [c.note].flat();
      const noted = c.note === null ? got.note === "" : pieces.every((p) => got.note.includes(p));
      if (got.verdict !== c.verdict || !noted)
        failed.push({
          record: P.CN[c.id].c,
          field: c.field,
          typed: c.typed,
          want: c.verdict,
          note: c.note,
          got,
        });
    }
    assert.deepEqual(failed.slice(0, 20), [], `${failed.length} of ${cases.length} cases`);
  });

test("judge: typed text never reaches a note as markup", () => {
  const tags = (s) => s.match(/<\/?[a-z]+/g) ?? [];
  for (const r of P.CN)
    for (const [field, typed] of [
      ["f", `<img src=x>${r.f}`],
      ["c", `${r.c}<script>`],
      ["i", `<i>${r.i.split(" ")[0]}</i> sulfite`],
      ["i", `${r.i.split(" ")[0]} <b>sulfite</b>`],
    ])
      for (const t of tags(P.judge(r.id, field, typed).note))
        assert.match(t, /^<\/?(b|sub)$/, `${r.c}: ${typed}`);
});

// The round's rules, stated here: at most seven items at a time, brought in
// in the order given; learned at three right answers in a row; asked again
// only after three other questions when missed and two when right, unless
// no other item being learned may be asked by then.
const ACTIVE = 7;
const LEARNED = 3;
const gap = (right) => (right ? 2 : 3);

test("rounds: items come in order, seven at a time, are learned at three in a row, and are spaced", () => {
  for (let round = 0; round < 300; round++) {
    const size = 1 + (round % 25);
    const records = Array.from({ length: size }, (_, k) => ({ k }));
    const R = P.learnRound(records);
    const count = Array(size).fill(0);
    const last = Array(size).fill(null);
    const first = Array(size).fill(null);
    const missed = Array(size).fill(false);
    const learned = () => count.filter((n) => n >= LEARNED).length;
    const may = (k, t) => !last[k] || t >= last[k].t + 1 + gap(last[k].right);
    let t = 0;
    for (let it = R.next(); it; it = R.next(), t++) {
      const k = it.r.k;
      const active = records.slice(0, learned() + ACTIVE).filter((r) => count[r.k] < LEARNED);
      assert.deepEqual(
        own(R.active().map((r) => r.k)),
        active.map((r) => r.k),
      );
      assert.equal(it.n, count[k], "the item's count decides its stage");
      if (!may(k, t))
        assert.deepEqual(
          active.filter((r) => may(r.k, t)),
          [],
          `round ${round}: item ${k} asked early at ${t}`,
        );
      const right = Math.random() < 0.7;
      R.answer(right);
      count[k] = right ? count[k] + 1 : 0;
      last[k] = { t, right };
      first[k] ??= right;
      missed[k] ||= !right;
    }
    assert.equal(learned(), size);
    assert.equal(R.learned(), size);
    assert.equal(R.questions(), t);
    assert.deepEqual(
      own(R.items.map((it) => [it.first, it.missed])),
      first.map((f, k) => [f, missed[k]]),
    );
  }
});
