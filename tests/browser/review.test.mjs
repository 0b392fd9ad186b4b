// Learning from mistakes: the review of missed quiz questions, retrying
// them, the "missed" flashcard set, and swiping the flashcard.
import assert from "node:assert/strict";
import { test } from "node:test";
import { pageFacts, useBrowser } from "./harness.mjs";
import { GROUP_NAMES } from "../shared/constants.mjs";
import {
  FORMULA_Q,
  NAME_Q,
  SYSTEMATIC_Q,
  answer,
  catalogue,
  checkQuestion,
  lookups,
  pickedOf,
  substanceLinks,
} from "./quizcheck.mjs";

const b = useBrowser();

// The score screen: its children, the review's items and the list's label.
const scoreScreen = (page) =>
  page.evaluate(() => {
    const body = document.getElementById("quizBody");
    const list = body.querySelector("ol");
    return {
      kids: [...body.children].map((e) => [
        e.tagName,
        e.id,
        e.className,
        e.tagName === "OL" ? "" : e.textContent,
      ]),
      items: [...body.querySelectorAll("ol > li")].map((li) => [...li.children].map((p) => p.innerHTML)),
      label: list && document.getElementById(list.getAttribute("aria-labelledby"))?.textContent,
    };
  });

// Plays the shown quiz of `total` questions, answering wrongly where
// wrong(k) holds. Returns what was asked and what was missed.
const play = async (page, L, total, wrong) => {
  const asked = [];
  let score = 0;
  for (let k = 0; k < total; k++) {
    const beRight = !wrong(k);
    asked.push({ ...(await answer(page, L, beRight, k, score, total)), beRight });
    if (beRight) score++;
  }
  return { asked, missed: asked.filter((a) => !a.beRight), score };
};

// Maker and compound of each question, order left out.
const asks = (list) => list.map(({ m, x }) => `${m}:${x.c}`).sort();

// The review of the given missed questions, as the page should show it.
const reviewOf = (L, missed) =>
  missed.map(({ m, S, pick, right, why }) => [
    S.q,
    `<span aria-hidden="true">✗ </span><b>Your answer:</b> ${S.o[pick]}`,
    pickedOf(L, m, S.o[pick]),
    `<span aria-hidden="true">✓ </span><b>Right answer:</b> ${S.o[right]}`,
    why,
  ]);

const withReview = (score, total, n) => [
  ["H3", "", "", `Score: ${score} / ${total}`],
  ["BUTTON", "qAgain", "btn pri", "New quiz"],
  ["H4", "qRevH", "", "Review"],
  ["OL", "", "qrev", ""],
  ["BUTTON", "qRetry", "btn", `Retry the ${n} missed`],
];
const allRight = (total) => [
  ["H3", "", "", `Score: ${total} / ${total}`],
  ["BUTTON", "qAgain", "btn pri", "New quiz"],
  ["P", "", "okt", "All answers right. Well done!"],
];

const setOptions = (page) =>
  page.evaluate(() => [...document.getElementById("fcSet").options].map((o) => [o.value, o.textContent]));

test("missed questions are reviewed and retried until every answer is right", async (t) => {
  const page = await b.open(t, { hash: "#quiz" });
  const L = lookups(await catalogue(page));
  const n = (await pageFacts(page)).quizLength;

  // Three missed, each with a different wrong option.
  const first = await play(page, L, n, (k) => [1, 4, 8].includes(k));
  let screen = await scoreScreen(page);
  assert.deepEqual(screen.kids, withReview(n - 3, n, 3));
  assert.deepEqual(screen.items, reviewOf(L, first.missed));
  assert.equal(screen.label, "Review");

  // Retry: the same compounds with the same makers, in a quiz of three.
  await page.click("#qRetry");
  const second = await play(page, L, 3, (k) => k === 0);
  assert.deepEqual(asks(second.asked), asks(first.missed));
  screen = await scoreScreen(page);
  assert.deepEqual(screen.kids, withReview(2, 3, 1));
  assert.deepEqual(screen.items, reviewOf(L, second.missed));
  assert.deepEqual((await setOptions(page)).at(-1), ["missed", "Missed in the quiz (1)"]);

  // R retries from the keyboard; with Alt it belongs to the browser.
  await page.keyboard.press("Alt+r");
  assert.deepEqual((await scoreScreen(page)).kids, withReview(2, 3, 1));
  await page.keyboard.press("r");
  const third = await play(page, L, 1, () => false);
  assert.deepEqual(asks(third.asked), asks(second.missed));
  screen = await scoreScreen(page);
  assert.deepEqual(screen, { kids: allRight(1), items: [], label: null });
  await page.keyboard.press("r");
  assert.deepEqual((await scoreScreen(page)).kids, allRight(1));

  // New quiz: a full set of fresh questions, the review gone with the old quiz.
  await page.click("#qAgain");
  const fresh = await play(page, L, n, () => false);
  assert.equal(fresh.score, n);
  assert.deepEqual((await scoreScreen(page)).kids, allRight(n));
  assert.deepEqual(page.errors, []);
});

test("the missed set holds the last finished quiz's missed compounds", async (t) => {
  const page = await b.open(t, { hash: "#quiz" });
  const L = lookups(await catalogue(page));
  const { quizLength: n, mustKnow } = await pageFacts(page);
  const base = [
    ["core", "Must-know (most asked)"],
    ["all", "All compounds"],
    ...GROUP_NAMES.map((g) => [g, g]),
  ];
  assert.deepEqual(await setOptions(page), base);

  const { missed } = await play(page, L, n, (k) => k % 2 === 0);
  const names = [...new Set(missed.map(({ x }) => x))].sort((p, q) => p.id - q.id).map((x) => x.c);
  assert.deepEqual(await setOptions(page), [...base, ["missed", `Missed in the quiz (${names.length})`]]);

  // Chosen, it is a deck like any other: catalogue order, front first,
  // wrapping round.
  await page.click('.tab[data-tab="cards"]');
  await page.selectOption("#fcSet", "missed");
  const card = () =>
    page.evaluate(() => [
      document.getElementById("fcPos").textContent.split(" ·")[0],
      document.querySelector("#fc .fcname").textContent,
      document.getElementById("fc").classList.contains("back"),
    ]);
  const seen = [];
  for (let k = 0; k <= names.length; k++) {
    seen.push(await card());
    await page.click("#fcNext");
  }
  assert.deepEqual(seen, [
    ...names.map((n, k) => [`${k + 1} / ${names.length}`, n, false]),
    [`1 / ${names.length}`, names[0], false],
  ]);

  // An unfinished quiz changes nothing; a perfect one removes the set, and
  // the flashcards fall back to the must-know deck.
  await page.click('.tab[data-tab="quiz"]');
  await page.click("#quizNew");
  await answer(page, L, false, 0, 0, n);
  assert.equal((await setOptions(page)).length, base.length + 1);
  await page.click("#quizNew");
  await play(page, L, n, () => false);
  assert.deepEqual(await setOptions(page), base);
  await page.click('.tab[data-tab="cards"]');
  assert.equal(await page.inputValue("#fcSet"), "core");
  assert.deepEqual(await card(), [`1 / ${mustKnow.length}`, "Table salt", false]);
});

test("retries keep every option rule, with fresh options in a fresh order", async (t) => {
  const page = await b.open(t, { hash: "#quiz" });
  const L = lookups(await catalogue(page));
  // Inside the page: many quizzes, each always answered with the first
  // option and retried until nothing is missed (or, should retries keep
  // their options, until a bound). Each round records its progress line,
  // questions, score heading and Retry label.
  const chains = await page.evaluate((n) => {
    const body = document.getElementById("quizBody");
    const out = [];
    for (let c = 0; c < n; c++) {
      document.getElementById("quizNew").click();
      const chain = [];
      while (chain.length < 60) {
        const round = { first: body.querySelector("p.muted").textContent, qs: [] };
        while (body.querySelector(".qo")) {
          const opts = [...body.querySelectorAll(".qo")];
          const Q = { q: body.querySelector("h3.qq").innerHTML, o: opts.map((e) => e.innerHTML) };
          opts[0].click();
          Q.a = body.querySelector(".qo.ok").innerHTML;
          Q.why = body.querySelector(".qfb p").innerHTML.replace(/^<b>[^<]*<\/b> /, "");
          round.qs.push(Q);
          body.querySelector(".qfb button").click();
        }
        round.score = body.querySelector("h3").textContent;
        round.retry = document.getElementById("qRetry")?.textContent ?? null;
        chain.push(round);
        if (!round.retry) break;
        document.getElementById("qRetry").click();
      }
      out.push(chain);
    }
    return out;
  }, 100);

  const same = await substanceLinks(page, L);
  const makerOf = (q) => [FORMULA_Q, NAME_Q, SYSTEMATIC_Q].findIndex((re) => re.test(q));
  assert.ok(
    chains.every((chain) => chain.at(-1).retry === null),
    "every quiz is all right after some retries",
  );
  let retried = 0;
  let sameOptions = 0;
  let reordered = 0;
  const answerAt = new Set();
  for (const chain of chains) {
    let prev = null;
    for (const round of chain) {
      const qs = round.qs.map((Q) => {
        const m = makerOf(Q.q);
        const where = `${round.first}: ${JSON.stringify(Q)}`;
        return { ...Q, m, ...checkQuestion(L, same, m, Q, where), missed: Q.o[0] !== Q.a };
      });
      const missed = qs.filter((Q) => Q.missed);
      const n = qs.length;
      assert.equal(round.first, `Question 1 of ${n} · Score 0`);
      assert.equal(round.score, `Score: ${n - missed.length} / ${n}`);
      assert.equal(round.retry, missed.length ? `Retry the ${missed.length} missed` : null);
      if (prev) {
        // Exactly the missed compounds, each by its maker.
        assert.deepEqual(asks(qs), asks(prev));
        const before = new Set(prev.map((Q) => `${Q.m}:${Q.x.c}:${[...Q.o].sort()}`));
        for (const Q of qs) {
          retried++;
          answerAt.add(Q.o.indexOf(Q.a));
          if (before.has(`${Q.m}:${Q.x.c}:${[...Q.o].sort()}`)) sameOptions++;
        }
        if (n > 2 && qs.map((Q) => Q.q).join() !== prev.map((Q) => Q.q).join()) reordered++;
      }
      prev = missed;
    }
  }
  assert.ok(retried > 1000, `${retried} retried questions`);
  assert.equal(answerAt.size, 4, "the answer moves among the options");
  assert.ok(sameOptions < retried / 10, `${sameOptions} of ${retried} retried with the same options`);
  assert.ok(reordered > 0, "retries come in a new order");
  assert.deepEqual(page.errors, []);
});

test("swiping the flashcard steps, a tap or short drag flips, a vertical drag scrolls", async (t) => {
  const page = await b.open(t, { hash: "#cards", width: 400, height: 500, hasTouch: true });
  const N = (await pageFacts(page)).mustKnow.length;
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.getElementById("fc")).touchAction),
    "pan-y",
  );
  const cdp = await page.context().newCDPSession(page);
  const box = await page.locator("#fc").boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  // A finger drag from the card's centre, or a mouse drag from its top
  // padding (there the click that follows a drag lands on the card itself),
  // by (dx, dy) in steps.
  const gestures = {
    touch: async (dx, dy) => {
      const at = (f) => [{ x: x + dx * f, y: y + dy * f }];
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
      for (let k = 1; k <= 5; k++)
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(k / 5) });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    },
    mouse: async (dx, dy) => {
      await page.mouse.move(x, box.y + 8);
      await page.mouse.down();
      await page.mouse.move(x + dx, box.y + 8 + dy, { steps: 5 });
      await page.mouse.up();
    },
    tap: () => page.touchscreen.tap(x, y),
  };
  const card = () =>
    page.evaluate(() => [
      document.getElementById("fcPos").textContent.split(" ·")[0],
      document.getElementById("fc").classList.contains("back"),
    ]);
  const steps = [
    ["touch", -120, 8, [`2 / ${N}`, false]],
    ["touch", 120, -8, [`1 / ${N}`, false]],
    ["touch", 120, 0, [`${N} / ${N}`, false]],
    ["touch", -120, 0, [`1 / ${N}`, false]],
    ["tap", 0, 0, [`1 / ${N}`, true]],
    ["touch", -120, 0, [`2 / ${N}`, false]],
    ["touch", 30, 0, [`2 / ${N}`, true]],
    ["mouse", -30, 0, [`2 / ${N}`, false]],
    ["mouse", -100, 10, [`3 / ${N}`, false]],
    ["mouse", 100, 0, [`2 / ${N}`, false]],
    ["mouse", 0, 80, [`2 / ${N}`, false]],
    ["mouse", 60, 80, [`2 / ${N}`, false]],
    ["tap", 0, 0, [`2 / ${N}`, true]],
  ];
  for (const [how, dx, dy, want] of steps) {
    await gestures[how](dx, dy);
    assert.deepEqual(await card(), want, `${how} ${dx},${dy}`);
  }
  // A vertical swipe on the card scrolls the page and leaves the card alone.
  await gestures.touch(0, -150);
  await page.waitForFunction(() => window.scrollY > 0);
  assert.deepEqual(await card(), [`2 / ${N}`, true]);
});

test("with the Download menu open, a tap or click on the card flips it once and closes the menu", async (t) => {
  const page = await b.open(t, { hash: "#cards", width: 400, height: 800, hasTouch: true });
  const box = await page.locator("#fc").boundingBox();
  // Below the open menu, which covers the card's top at this width.
  const x = box.x + box.width / 2;
  const y = box.y + box.height - 20;
  const state = () =>
    page.evaluate(() => ({
      card: [
        document.getElementById("fcPos").textContent.split(" ·")[0],
        document.getElementById("fc").classList.contains("back"),
      ],
      menu: [document.getElementById("dlMenu").hidden, document.getElementById("dlBtn").ariaExpanded],
    }));
  const steps = [
    ["tap", () => page.touchscreen.tap(x, y), ["1 / 59", true]],
    ["click", () => page.mouse.click(x, y), ["1 / 59", false]],
    [
      "mouse drag",
      async () => {
        await page.mouse.move(x, y);
        await page.mouse.down();
        await page.mouse.move(x - 100, y, { steps: 5 });
        await page.mouse.up();
      },
      ["2 / 59", false],
    ],
    ["tap", () => page.touchscreen.tap(x, y), ["2 / 59", true]],
  ];
  for (const [how, act, card] of steps) {
    await page.click("#dlBtn");
    assert.deepEqual((await state()).menu, [false, "true"], how);
    await act();
    assert.deepEqual(await state(), { card, menu: [true, "false"] }, how);
  }
  // A keyboard click on the focused card flips it too, once.
  await page.focus("#fc");
  await page.keyboard.press("Enter");
  assert.deepEqual((await state()).card, ["2 / 59", false]);
  assert.deepEqual(page.errors, []);
});
