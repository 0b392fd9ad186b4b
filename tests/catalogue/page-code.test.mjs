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
