// The page's own pure code, loaded outside the browser: the notation and the
// table search against the tests' independent reference, and the quiz's
// option rules for every record of the catalogue (the browser tests reach
// only the compounds the quiz asks about).
import assert from "node:assert/strict";
import { test } from "node:test";
import { loadPageCode } from "../shared/page-code.mjs";
import { PLAIN_CASES, QUERY_EXAMPLES, SPLIT_CASES, plain, search, splitDots } from "../shared/reference.mjs";

const P = loadPageCode();
// Values made in the page's context, as plain values of this one.
const own = (v) => JSON.parse(JSON.stringify(v));

test("notation: the page's plain key and dot splitting agree with the reference", () => {
  const texts = [...P.CN.map((r) => r.f), ...QUERY_EXAMPLES, ...PLAIN_CASES.map(([s]) => s)];
  assert.deepEqual(texts.map(P.plain), texts.map(plain));
  const comps = [...P.CN.flatMap((r) => r.f.split(" + ")), ...SPLIT_CASES.map(([c]) => c)];
  assert.deepEqual(own(comps.map(P.splitDots)), comps.map(splitDots));
});

test("search: the page's rows for every query example, filter and sort", () => {
  for (const q of QUERY_EXAMPLES)
    for (const g of ["all", ...P.GROUPS])
      for (const core of [false, true]) {
        const want = own(search(P.CN, q)).filter(
          (k) => (g === "all" || P.CN[k].g === g) && (!core || P.CN[k].core),
        );
        const where = JSON.stringify({ q, g, core });
        const byGroup = own(P.tableRows({ q, g, core, sort: "group" }).map((r) => r.id));
        const byName = own(P.tableRows({ q, g, core, sort: "name" }).map((r) => r.id));
        assert.deepEqual(
          [...byGroup].sort((a, b) => a - b),
          want,
          where,
        );
        assert.deepEqual(
          [...byName].sort((a, b) => a - b),
          want,
          where,
        );
        const group = (k) => P.GROUPS.indexOf(P.CN[k].g);
        for (let n = 1; n < byGroup.length; n++) {
          const [a, b] = [byGroup[n - 1], byGroup[n]];
          assert.ok(group(a) < group(b) || (group(a) === group(b) && a < b), where);
        }
        for (let n = 1; n < byName.length; n++)
          assert.ok(P.CN[byName[n - 1]].c.localeCompare(P.CN[byName[n]].c) <= 0, where);
      }
});

test("quiz options: for every record, three distinct formulas, none of one substance with another", () => {
  // Pairs of formula keys that name one substance, from the catalogue's links.
  const byName = new Map(P.CN.map((r) => [r.c, r]));
  const same = Object.entries(P.SAME_SUBSTANCE).flatMap(([c, to]) =>
    to.map((t) => [plain(byName.get(c).f), plain(byName.get(t).f)]),
  );
  for (const x of P.CN.filter((r) => !r.f.includes(" + "))) {
    for (let draw = 0; draw < 40; draw++) {
      const picked = P.others(x, (y) => y, 3);
      const keys = [x, ...picked].map((r) => plain(r.f));
      assert.equal(picked.length, 3, x.c);
      assert.equal(new Set(keys).size, 4, `${x.c}: two options share a formula`);
      for (const y of picked) {
        assert.ok(!y.f.includes(" + "), `${x.c}: mixture ${y.c} offered`);
        const k = plain(y.f);
        assert.ok(!k.startsWith(keys[0]) && !keys[0].startsWith(k), `${x.c}: ${y.c} starts alike`);
      }
      for (const [p, q] of same)
        assert.ok(!(keys.includes(p) && keys.includes(q)), `${x.c}: one substance twice`);
    }
  }
});

test("a picked option's line names exactly the records that have its value, as inside a sentence", () => {
  const byName = new Map(P.CN.map((r) => [r.c, r]));
  // Names inside the line start with a small letter unless their first word
  // is a proper name or an abbreviation (checked on every record elsewhere).
  const byShown = new Map(P.CN.map((r) => [P.inSentence(r.c), r]));
  const VALUE = [(r) => P.fHTML(r.f), (r) => r.c, (r) => r.i];
  const esc = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  // "a", "a or b", "a, b or c" back to the names.
  const names = (list) => {
    const or = list.split(" or ");
    return or.length === 1 ? or : [...or[0].split(", "), or[1]];
  };
  // The records a line names, each checked to be of the option's value.
  const named = (m, o, line) => {
    const where = `${m} ${o}: ${line}`;
    if (m === 1) {
      const got = new RegExp(`^${esc(o)} has the formula (.+)\\.$`).exec(line);
      assert.ok(got, where);
      assert.equal(got[1], P.fHTML(byName.get(o).f), where);
      return [byName.get(o)];
    }
    const got = new RegExp(
      m === 0
        ? `^${esc(o)} is the formula of (.+)\\.$`
        : `^${esc(o)} \\((.+?)\\) is the chemical name of (.+)\\.$`,
    ).exec(line);
    assert.ok(got, where);
    const rs = names(got.at(-1)).map((n) => byShown.get(n));
    for (const r of rs) {
      assert.ok(r, `${where}: a name of no record`);
      assert.equal(VALUE[m](r), o, where);
      if (m === 2) assert.equal(got[1], P.fHTML(r.f), where);
    }
    return rs;
  };
  const check = (m, o) => {
    const want = own(P.CN.filter((r) => VALUE[m](r) === o).map((r) => r.c));
    assert.deepEqual(
      named(m, o, P.pickedLine(m, o)).map((r) => r.c),
      want,
    );
  };
  // Every value of every record, mixtures and shared formulas among them.
  for (const r of P.CN) for (let m = 0; m < 3; m++) check(m, VALUE[m](r));
  // The wrong options of many generated questions.
  for (let n = 0; n < 600; n++) {
    const m = n % 3;
    const Q = P.QG[m]();
    for (const o of Q.o) if (o !== Q.a) check(m, o);
  }
  // A few lines as the learner reads them.
  const line = (m, r) => P.pickedLine(m, VALUE[m](byName.get(r)));
  assert.deepEqual(
    [
      line(0, "Fruit sugar"),
      line(1, "MSG"),
      line(2, "Rock salt / halite"),
      line(0, "LPG"),
      line(2, "Epsom salt"),
    ],
    [
      "C<sub>6</sub>H<sub>12</sub>O<sub>6</sub> is the formula of grape sugar / blood sugar or fruit sugar.",
      "MSG has the formula C<sub>5</sub>H<sub>8</sub>NO<sub>4</sub>Na.",
      "sodium chloride (NaCl) is the chemical name of table salt or rock salt / halite.",
      "C<sub>3</sub>H<sub>8</sub> + C<sub>4</sub>H<sub>10</sub> is the formula of LPG.",
      "magnesium sulfate heptahydrate (MgSO<sub>4</sub>·7H<sub>2</sub>O) is the chemical name of Epsom salt.",
    ],
  );
  assert.equal(P.pickedLine(1, "Philosopher's stone"), "");
});
