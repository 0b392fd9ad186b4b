// The tests' reference implementation (tests/shared/reference.mjs) against the
// page's own functions: the plain key, the splitting at hydrate dots (read
// back from the formula markup) and the table search, on every catalogue
// formula and every query example. The catalogue check outside the browser
// relies on the reference, so this is what ties that check to the page.
import assert from "node:assert/strict";
import { test } from "node:test";
import { PLAIN_CASES, QUERY_EXAMPLES, SPLIT_CASES, plain, search, splitDots } from "../shared/reference.mjs";
import { useBrowser } from "./harness.mjs";

const b = useBrowser();

// The parts of each component as the page's formula markup shows them:
// components joined by " + ", parts by "·", counts in sub elements.
const partsShown = (page, formulas) =>
  page.evaluate(
    (fs) =>
      fs.map((f) =>
        TVQ._t
          .fHTML(f)
          .replace(/<\/?sub>/g, "")
          .split(" + ")
          .map((c) => c.split("·")),
      ),
    formulas,
  );

test("the reference agrees with the page", async (t) => {
  const page = await b.open(t);
  const CN = await page.evaluate(() => TVQ._t.CN);
  const formulas = CN.map((r) => r.f);
  // The hook's catalogue is all the table shows at load.
  assert.equal(formulas.length, await page.locator("#tbl tr[data-id]").count());

  await t.test("plain key of every catalogue formula", async () => {
    const got = await page.evaluate((fs) => fs.map((f) => TVQ._t.plain(f)), formulas);
    assert.deepEqual(got, formulas.map(plain));
  });

  await t.test("plain key of every query example and of the reference's own cases", async () => {
    const texts = [...QUERY_EXAMPLES, ...PLAIN_CASES.map(([text]) => text)];
    const got = await page.evaluate((qs) => qs.map((q) => TVQ._t.plain(q)), texts);
    assert.deepEqual(got, texts.map(plain));
  });

  await t.test("parts of every catalogue formula and of the reference's own cases", async () => {
    const texts = [...formulas, ...SPLIT_CASES.map(([component]) => component)];
    const want = texts.map((f) => f.split(" + ").map(splitDots));
    assert.deepEqual(await partsShown(page, texts), want);
  });

  await t.test("records the table shows for every query example", async () => {
    for (const q of QUERY_EXAMPLES) {
      await page.fill("#f_q", q);
      const shown = await page.evaluate(() =>
        [...document.querySelectorAll("#tbl tr[data-id]")].map((tr) => +tr.dataset.id).sort((x, y) => x - y),
      );
      assert.deepEqual(shown, search(CN, q), JSON.stringify(q));
    }
  });
  assert.deepEqual(page.errors, []);
});
