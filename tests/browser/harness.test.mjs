// The browser harness itself: a page belongs to the test that opened it and
// is closed when that test ends, also when tests run at the same time.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./harness.mjs";

const b = useBrowser();

// A promise with its resolve function.
const signal = () => {
  let fire;
  const done = new Promise((resolve) => (fire = resolve));
  return { fire, done };
};

test(
  "two subtests running at once each keep their own page until they end",
  { concurrency: 2, timeout: 60_000 },
  async (t) => {
    // Both subtests open a page and wait until both are open. Then the second
    // ends while the first waits for that; afterwards the first still uses its
    // page, and sees the second's closed.
    const pages = {};
    const opened = [signal(), signal()];
    const secondEnded = signal();
    const first = t.test("the first, which ends last", async (t) => {
      pages.first = await b.open(t);
      opened[0].fire();
      await opened[1].done;
      await secondEnded.done;
      assert.equal(pages.second.isClosed(), true, "the second's page closed when the second ended");
      assert.equal(pages.first.isClosed(), false);
      assert.match(await pages.first.textContent("#count"), /^(\d+) of \1 compounds$/);
    });
    const second = t.test("the second, which ends first", async (t) => {
      pages.second = await b.open(t, { hash: "#cards" });
      opened[1].fire();
      await opened[0].done;
      assert.equal(await pages.second.isVisible("#fc"), true);
    });
    second.then(secondEnded.fire);
    await Promise.all([first, second]);
    assert.equal(pages.first.isClosed(), true, "the first's page closed when the first ended");
  },
);

test("open() needs the test that owns the page", async () => {
  await assert.rejects(b.open(), TypeError);
  await assert.rejects(b.open({ hash: "#quiz" }), TypeError);
});
