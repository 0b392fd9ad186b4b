// The Learn pane played through the page: its controls, rounds answered with
// clicks and typing (stages, the criterion, resets, spacing, the end screen),
// the quiz's missed set, Mixed questions, the keyboard, narrow widths, and
// the page's checker against the same code loaded in node.
import assert from "node:assert/strict";
import { test } from "node:test";
import { pageFacts, useBrowser } from "./harness.mjs";
import { readFile } from "node:fs/promises";
import { answer, catalogue, lookups, pickedOf } from "./quizcheck.mjs";
import { asked, learnAnswer, learnCatalogue, learnNext, learnState } from "./learncheck.mjs";
import { loadPageCode } from "../shared/page-code.mjs";
import { judgeCases } from "../shared/judge-cases.mjs";

const b = useBrowser();

// The round's rules, stated here: learned at three right answers in a row;
// asked again only after three other questions when missed, two when right,
// unless no other item still being learned may be asked by then.
const LEARNED = 3;
const gap = (right) => (right ? 2 : 3);
const FEEDBACK = {
  right: "✓ Right.",
  almost: "≈ Almost.",
  wrong: "✗ Not quite.",
  shown: "✗ Counted as missed.",
};

// Plays the round shown to its end screen, every item of it active at once
// (seven or fewer), answering as how(stage, k) says for the k-th question.
// Checks each question against the rules and each answer's feedback;
// returns the round as the test saw it.
const playRound = async (page, CN, how) => {
  const count = new Map();
  const last = new Map();
  const first = new Map();
  const missed = new Set();
  const kinds = [];
  const learned = () => [...count.values()].filter((n) => n >= LEARNED).length;
  const may = (c, t) => !last.has(c) || t >= last.get(c).t + 1 + gap(last.get(c).right);
  const total = Number(/ of (\d+)$/.exec((await learnState(page)).progress)[1]);
  let t = 0;
  for (let s = await learnState(page); !s.end; s = await learnState(page), t++) {
    const a = asked(CN, s.q);
    const c = a.r.c;
    kinds.push([a.kind, a.r]);
    assert.equal(s.progress, `Learned ${learned()} of ${total}`);
    assert.equal(s.typed, (count.get(c) ?? 0) > 0, `${c}: options until answered right once`);
    if (!may(c, t)) {
      const waiting = [...count.keys()].filter((o) => count.get(o) < LEARNED && o !== c && may(o, t));
      assert.deepEqual(waiting, [], `${c} asked again early, at question ${t}`);
    }
    const h = how(s.typed ? "typed" : "options", t);
    await learnAnswer(page, CN, h);
    const right = h === "right" || h === "almost";
    assert.ok((await learnState(page)).feedback.startsWith(`${FEEDBACK[h]} The answer: `), `${c}: ${h}`);
    count.set(c, right ? (count.get(c) ?? 0) + 1 : 0);
    last.set(c, { t, right });
    if (!first.has(c)) first.set(c, right);
    if (!right) missed.add(c);
    await learnNext(page);
  }
  assert.equal(learned(), total);
  return { questions: t, first: [...first.values()].filter(Boolean).length, missed, kinds, total };
};

// The end screen: heading, summary, missed list and buttons.
const endScreen = (page) =>
  page.evaluate(() => {
    const body = document.getElementById("lnBody");
    return {
      heading: body.querySelector("#lnEnd").textContent,
      summary: body.querySelector("#lnEnd + p").textContent,
      missed: [...body.querySelectorAll("ul > li")].map((li) => li.innerHTML).sort(),
      buttons: [...body.querySelectorAll("button")].map((x) => x.textContent),
    };
  });

const start = async (page, set, ask) => {
  await page.selectOption("#lnSet", set);
  await page.selectOption("#lnAsk", ask);
  await page.click("#lnStart");
};

test("the pane makes nothing before it is opened and starts nothing when it is", async (t) => {
  const page = await b.open(t);
  assert.equal(await page.$eval("#lnSet", (s) => s.options.length), 0);
  await page.click('.tab[data-tab="learn"]');
  const got = await page.evaluate(() => ({
    body: document.getElementById("lnBody").innerHTML,
    sets: [...document.getElementById("lnSet").options].map((o) => [o.value, o.textContent]),
    cards: [...document.getElementById("fcSet").options].map((o) => [o.value, o.textContent]),
    asks: [...document.getElementById("lnAsk").options].map((o) => [o.value, o.textContent]),
    start: document.getElementById("lnStart").textContent,
  }));
  assert.deepEqual(got.sets, got.cards);
  assert.deepEqual(got, {
    body: "",
    sets: got.cards,
    cards: got.cards,
    asks: [
      ["f", "Formula"],
      ["c", "Common name"],
      ["i", "Chemical name"],
      ["mix", "Mixed"],
    ],
    start: "Start",
  });
  assert.deepEqual(page.errors, []);
});

test("a round: options first, then typed, learned at three, reset by a wrong answer, spaced; the end screen", async (t) => {
  const page = await b.open(t, { hash: "#learn" });
  const CN = await learnCatalogue(page);
  await start(page, "Building", "f");
  assert.equal(
    await page.$eval("#lnBody .qo", (o) => o.closest("#lnBody").querySelector("#lnProg").textContent),
    "Learned 0 of 5",
  );

  // The first option question missed; typed answers in turn right, almost,
  // wrong, shown, right, right…
  const typed = ["right", "almost", "wrong", "shown"];
  let round;
  await t.test("the round", async (t) => {
    round = await playRound(page, CN, (stage, k) =>
      stage === "options" ? (k ? "right" : "wrong") : (typed.shift() ?? "right"),
    );
  });

  await t.test("the end screen", async () => {
    const byName = new Map(CN.map((r) => [r.c, r]));
    assert.deepEqual(await endScreen(page), {
      heading: "All 5 learned",
      summary: `5 compounds in ${round.questions} questions; ${round.first} right the first time.`,
      missed: [...round.missed]
        .map((c) => byName.get(c))
        .map((r) => `<b>${r.c}</b> · ${r.fh} · ${r.i}`)
        .sort(),
      buttons: ["Learn these again", "New round"],
    });
  });

  await t.test("Learn these again: a round of the missed ones", async () => {
    await page.click("#lnAgain");
    const again = await playRound(page, CN, () => "right");
    assert.equal(again.total, round.missed.size);
    assert.deepEqual(new Set(again.kinds.map(([, r]) => r.c)), round.missed);
    const end = await endScreen(page);
    assert.deepEqual([end.missed, end.buttons], [[], ["New round"]]);
    assert.equal(await page.textContent("#lnEnd + p + p"), "None missed. Well done!");
  });

  await t.test("New round: the chosen set again, answered at random, spaced all the same", async () => {
    for (let n = 0; n < 2; n++) {
      await page.click("#lnNew");
      const r = await playRound(page, CN, () => (Math.random() < 0.6 ? "right" : "wrong"));
      assert.equal(r.total, 5);
    }
  });
  assert.deepEqual(page.errors, []);
});

test("the compounds missed in the quiz make a set to learn", async (t) => {
  const page = await b.open(t, { hash: "#learn" });
  await page.click('.tab[data-tab="quiz"]');
  const L = lookups(await catalogue(page));
  const { quizLength: n } = await pageFacts(page);
  const missed = new Set();
  let score = 0;
  for (let k = 0; k < n; k++) {
    const right = k % 3 !== 0;
    const { x } = await answer(page, L, right, k, score, n);
    if (right) score++;
    else missed.add(x.c);
  }
  await page.click('.tab[data-tab="learn"]');
  const last = await page.$eval("#lnSet", (s) => [
    s.options[s.options.length - 1].value,
    s.options[s.options.length - 1].textContent,
  ]);
  assert.deepEqual(last, ["missed", `Missed in the quiz (${missed.size})`]);
  await start(page, "missed", "f");
  const CN = await learnCatalogue(page);
  const round = await playRound(page, CN, () => "right");
  assert.equal(round.total, missed.size);
  assert.deepEqual(new Set(round.kinds.map(([, r]) => r.c)), missed);
});

test("Mixed asks for formulas, common names and chemical names, never a mixture's formula", async (t) => {
  const page = await b.open(t, { hash: "#learn" });
  const CN = await learnCatalogue(page);
  const gases = CN.filter((r) => r.g === "Gases");
  await start(page, "Gases", "f");
  assert.equal(
    (await learnState(page)).progress,
    `Learned 0 of ${gases.filter((r) => !r.f.includes(" + ")).length}`,
  );
  await start(page, "Gases", "mix");
  const kinds = [];
  for (let st = await learnState(page); !st.end; st = await learnState(page)) {
    const { kind, r } = await learnAnswer(page, CN, "right");
    kinds.push([kind, r]);
    await learnNext(page);
  }
  assert.equal((await learnState(page)).progress, `Learned ${gases.length} of ${gases.length}`);
  assert.deepEqual([...new Set(kinds.map(([k]) => k))].sort(), ["c", "f", "i"]);
  assert.deepEqual(
    kinds.filter(([k, r]) => k === "f" && r.f.includes(" + ")),
    [],
  );
});

test("from the keyboard: 1 to 4 pick, Enter checks and goes on; keys in the field are typed", async (t) => {
  const page = await b.open(t, { hash: "#learn" });
  const CN = await learnCatalogue(page);
  await page.selectOption("#lnSet", "Building");
  await page.focus("#lnStart");
  await page.keyboard.press("Enter");
  const answered = async () => (await learnState(page)).feedback !== "";
  for (const key of ["5", "Alt+1", "Control+2", "Enter"]) {
    await page.keyboard.press(key);
    assert.equal(await answered(), false, key);
  }
  // Options: the right one by its number; later digits change nothing.
  const s = await learnState(page);
  const a = asked(CN, s.q);
  await page.keyboard.press(String(s.opts.indexOf(a.answer(a.r)) + 1));
  const marked = await page.$$eval("#lnBody .qo", (os) => os.map((o) => o.className));
  assert.equal(marked.filter((c) => c === "qo ok").length, 1);
  await page.keyboard.press("1");
  assert.deepEqual(await page.$$eval("#lnBody .qo", (os) => os.map((o) => o.className)), marked);
  await page.keyboard.press("Enter");
  // On to a typed question; its field takes digits and Enter as its own.
  for (let st = await learnState(page); !st.typed; st = await learnState(page)) {
    await learnAnswer(page, CN, "right");
    await page.keyboard.press("Enter");
  }
  const field = await page.evaluate(() => {
    const f = document.activeElement;
    return [
      f.id,
      ...["autocomplete", "autocorrect", "autocapitalize", "spellcheck"].map((n) => f.getAttribute(n)),
    ];
  });
  assert.deepEqual(field, ["lnAns", "off", "off", "off", "false"]);
  await page.keyboard.press("Enter");
  assert.equal(await answered(), false, "nothing typed, nothing checked");
  const r = asked(CN, (await learnState(page)).q).r;
  await page.keyboard.type(`9${r.f}`);
  assert.equal(await page.inputValue("#lnAns"), `9${r.f}`);
  await page.keyboard.press("Enter");
  assert.match((await learnState(page)).feedback, /^✗ Not quite\./);
  await page.keyboard.press("Enter");
  const next = await learnState(page);
  assert.deepEqual([next.feedback, next.q === null], ["", false]);
  assert.deepEqual(page.errors, []);
});

test("what is typed is shown as text, never as markup", async (t) => {
  const page = await b.open(t, { hash: "#learn" });
  const CN = await learnCatalogue(page);
  await start(page, "Building", "f");
  for (let s = await learnState(page); !s.typed; s = await learnState(page)) {
    await learnAnswer(page, CN, "right");
    await learnNext(page);
  }
  const typed = '<img src=x onerror="document.title=1">H2O&amp;';
  await page.fill("#lnAns", typed);
  const preview = await page.$eval("#lnPrev", (p) => [p.querySelectorAll("img").length, p.textContent]);
  assert.deepEqual(preview, [0, 'Reads as <img src=x onerror="document·title=1">H2O&amp;']);
  await page.press("#lnAns", "Enter");
  const fb = await page.$eval("#lnFb", (f) => [f.querySelectorAll("img").length, f.textContent]);
  assert.equal(fb[0], 0);
  assert.ok(fb[1].includes(`You typed: ${typed}`), fb[1]);
  assert.notEqual(await page.title(), "1");
});

for (const width of [400, 320])
  test(`at ${width}px the five tabs stay in the bar and the page never scrolls sideways`, async (t) => {
    const page = await b.open(t, { hash: "#learn", width });
    const CN = await learnCatalogue(page);
    // Each tab, brought into view by scrolling the tab row alone, lies inside
    // the row and the window; the page itself never scrolls sideways.
    const fits = () =>
      page.evaluate(() => {
        const row = document.querySelector(".tabs");
        const tabs = [...document.querySelectorAll(".tab")];
        const inBar = tabs.every((t) => {
          row.scrollLeft = t.offsetLeft - row.offsetLeft;
          const [b, r] = [row.getBoundingClientRect(), t.getBoundingClientRect()];
          return (
            r.left >= b.left - 0.5 &&
            r.right <= b.right + 0.5 &&
            r.right <= innerWidth &&
            r.bottom <= b.bottom
          );
        });
        row.scrollLeft = 0;
        return {
          tabs: tabs.length,
          inBar,
          sideways: document.documentElement.scrollWidth > innerWidth || scrollX !== 0,
        };
      });
    const want = { tabs: 5, inBar: true, sideways: false };
    assert.deepEqual(await fits(), want);
    await start(page, "all", "i");
    for (let s = await learnState(page); !s.typed; s = await learnState(page)) {
      await learnAnswer(page, CN, "right");
      await learnNext(page);
    }
    await learnAnswer(page, CN, "wrong");
    assert.deepEqual(await fits(), want);
    await page.click('.tab[data-tab="table"]');
    assert.deepEqual(await fits(), want);
  });

test("the page's checker is the code the node tests check", async (t) => {
  const P = loadPageCode();
  const cases = judgeCases(P).filter(
    (c, k) => k % 25 === 0 || !/^(own|another|a common|the formula with)/.test(c.rule),
  );
  const want = cases.map((c) => JSON.parse(JSON.stringify(P.judge(c.id, c.field, c.typed))));
  const page = await b.open(t);
  const got = await page.evaluate((cs) => cs.map((c) => TVQ._t.judge(c.id, c.field, c.typed)), cases);
  assert.ok(cases.length > 1000);
  assert.deepEqual(got, want);
});

test("a wrong option is named for what it is, and every marked answer reaches the progress file", async (t) => {
  const page = await b.open(t, { hash: "#learn", acceptDownloads: true });
  await start(page, "core", "f");
  const CN = await learnCatalogue(page);
  const L = lookups(await catalogue(page));
  // A wrong pick at the option stage: the feedback names the picked formula.
  const s = await learnState(page);
  const a = asked(CN, s.q);
  const pick = s.opts.find((o) => !a.rs.some((r) => a.answer(r) === o));
  await page.click(`#lnBody .qo >> nth=${s.opts.indexOf(pick)}`);
  const fb = await page.$eval("#lnFb", (f) => [...f.querySelectorAll("p")].map((p) => p.innerHTML));
  assert.ok(fb.includes(pickedOf(L, 0, pick)), `${pickedOf(L, 0, pick)} in ${fb}`);
  // Then a right one for the next compound asked, and the file holds both.
  await page.click("#lnNext");
  const b2 = asked(CN, (await learnState(page)).q);
  await learnAnswer(page, CN, "right");
  await page.click("#dlBtn");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#dlSave")]);
  const saved = JSON.parse(await readFile(await download.path(), "utf8")).compounds;
  const got = (r) => [saved[r.c]?.asked, saved[r.c]?.missed];
  if (b2.r.c === a.r.c) assert.deepEqual(got(a.r), [2, false]);
  else {
    assert.deepEqual(got(a.r), [1, true]);
    assert.deepEqual(got(b2.r), [1, false]);
  }
});
