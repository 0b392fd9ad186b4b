// The page skeleton: panes and tabs, the URL fragment, history, the hook
// object, self-containment and the width breakpoints.
import assert from "node:assert/strict";
import { test } from "node:test";
import { BREAKPOINTS, PANES } from "../shared/constants.mjs";
import { PAGE_URL, pageFacts, useBrowser } from "./harness.mjs";

const b = useBrowser();

const shownPane = (page) =>
  page.evaluate(() => {
    const shown = [...document.querySelectorAll(".pane")].filter((p) => !p.hidden);
    const on = [...document.querySelectorAll(".tab.on")].map((t) => t.dataset.tab);
    return { panes: shown.map((p) => p.id), on };
  });

test("fragment at load selects the pane; unusable fragments change nothing", async (t) => {
  const cases = [
    ["", "table"],
    ...PANES.map((name) => [`#${name}`, name]),
    ["#%71uiz", "quiz"],
    ["#Quiz", "table"],
    ["#dlg", "table"],
    ["#%E0", "table"],
    ["#tips%20p", "table"],
    ["#", "table"],
  ];
  for (const [hash, pane] of cases) {
    await t.test(`${JSON.stringify(hash)} shows ${pane}`, async (t) => {
      const page = await b.open(t, { hash });
      assert.deepEqual(await shownPane(page), { panes: [`pane-${pane}`], on: [pane] }, hash);
      // Start-up ran to its end: the table is rendered and the hook published.
      assert.equal(await page.evaluate(() => typeof window.TVQ.open), "function");
      const { records } = await pageFacts(page);
      assert.equal(await page.textContent("#count"), `${records} of ${records} compounds`, hash);
      assert.deepEqual(page.errors, [], hash);
      const quizMade = await page.evaluate(() => document.querySelectorAll("#quizBody .qo").length);
      assert.equal(quizMade, pane === "quiz" ? 4 : 0, hash);
    });
  }
});

test("tab clicks switch panes, add no history entry and scroll to the top", async (t) => {
  const page = await b.open(t, { width: 800, height: 400 });
  const startLength = await page.evaluate(() => history.length);
  for (const name of ["tips", "cards", "quiz", "table", "table"]) {
    await page.evaluate(() => window.scrollTo(0, 300));
    await page.click(`.tab[data-tab="${name}"]`);
    assert.deepEqual(await shownPane(page), { panes: [`pane-${name}`], on: [name] });
    assert.equal(new URL(page.url()).hash, `#${name}`);
    assert.equal(await page.evaluate(() => window.scrollY), 0);
  }
  assert.equal(await page.evaluate(() => history.length), startLength);
});

test("fragment changes select panes; Back to an entry without one keeps the pane", async (t) => {
  const page = await b.open(t);
  await page.goto(PAGE_URL + "#quiz");
  assert.deepEqual((await shownPane(page)).panes, ["pane-quiz"]);
  await page.evaluate(() => (location.hash = "#cards"));
  await page.waitForFunction(() => !document.getElementById("pane-cards").hidden);
  await page.goBack();
  await page.waitForFunction(() => !document.getElementById("pane-quiz").hidden);
  await page.goBack();
  await page.waitForFunction(() => location.hash === "");
  assert.deepEqual((await shownPane(page)).panes, ["pane-quiz"]);
  // The quiz made when its pane first opened is kept, not made again.
  await page.evaluate(() => (location.hash = "#quiz"));
  const n = (await pageFacts(page)).quizLength;
  assert.equal(await page.textContent("#quizBody .muted"), `Question 1 of ${n} · Score 0`);
});

test("TVQ is the only global the page adds and open() switches panes", async (t) => {
  const page = await b.open(t);
  const added = await page.evaluate(() => {
    const blank = document.createElement("iframe");
    document.body.appendChild(blank);
    const known = new Set(Object.getOwnPropertyNames(blank.contentWindow));
    blank.remove();
    return Object.getOwnPropertyNames(window).filter((n) => !known.has(n));
  });
  assert.deepEqual(added.sort(), ["TVQ", "__SRC__"]);
  assert.deepEqual(await page.evaluate(() => Object.keys(window.TVQ._t).sort()), [
    "CN",
    "KEPT_APART",
    "QG",
    "QUIZ_LENGTH",
    "SWIPE_MIN",
    "TAP_SLOP",
    "fHTML",
    "judge",
    "plain",
    "pool",
  ]);
  await page.evaluate(() => window.TVQ.open("tips"));
  assert.deepEqual(await shownPane(page), { panes: ["pane-tips"], on: ["tips"] });
});

test("the page requests nothing beyond its own file", async (t) => {
  const page = await b.open(t, { hash: "#quiz" });
  await page.click('.tab[data-tab="cards"]');
  await page.click("#fc");
  await page.click('.tab[data-tab="table"]');
  await page.fill("#f_q", "soda");
  await page.click("tr[data-id]");
  await page.keyboard.press("Escape");
  assert.deepEqual(page.requests, [PAGE_URL]);
  const outside = await page.evaluate(() =>
    [...document.querySelectorAll("[src],[href],link,iframe,img,object,embed")].map((e) => e.outerHTML),
  );
  assert.deepEqual(outside, []);
});

test("head and footer texts", async (t) => {
  const page = await b.open(t);
  const got = await page.evaluate(() => ({
    title: document.title,
    lang: document.documentElement.lang,
    mode: document.compatMode,
    charset: document.characterSet,
    viewport: document.querySelector('meta[name="viewport"]').content,
    h1: document.querySelector("h1").textContent,
    tabs: [...document.querySelectorAll(".tab")].map((t) => t.textContent),
    dl: document.getElementById("dlBtn").textContent,
    footer: [...document.querySelectorAll("footer > span")].map((s) => s.textContent),
    lastTwo: [...document.body.children].slice(-2).map((e) => e.tagName),
  }));
  assert.deepEqual(got, {
    title: "Virelda · Trivalis | Talvenbrooke Education",
    lang: "en",
    mode: "CSS1Compat",
    charset: "UTF-8",
    viewport: "width=device-width, initial-scale=1",
    h1: "Virelda · Trivalis",
    tabs: ["Table", "How to learn them", "Flashcards", "Quiz", "Learn"],
    dl: "Download ▾",
    footer: [
      "Chemical names follow current IUPAC recommendations; widely used alternatives are given in brackets.",
      "ZVR Talvenbrooke Education",
    ],
    lastTwo: ["SCRIPT", "SCRIPT"],
  });
});

test("width breakpoints", async (t) => {
  const { wideHeader, hideColumn, narrow } = BREAKPOINTS;
  // The layout in a page of the given width, opened for the subtest t.
  const layout = async (t, width) => {
    const page = await b.open(t, { width });
    const got = await page.evaluate(() => {
      const box = (sel) => document.querySelector(sel).getBoundingClientRect();
      const visible = (sel) => getComputedStyle(document.querySelector(sel)).display !== "none";
      const firstTab = box(".tab");
      return {
        fourthColumn: visible("#tbl th.hide-s"),
        span: visible("h1 span"),
        tabsOwnLine: box(".tabs").top >= box("h1").bottom,
        tabsRightAfterHeading: Math.abs(firstTab.left - box("h1").right - 16) < 2,
        headerOneLine: box(".tabs").top < box("h1").bottom && box(".dl").top < box("h1").bottom,
      };
    });
    return got;
  };
  await t.test(`from ${wideHeader}px: one header line, the tabs right after the heading`, async (t) => {
    assert.deepEqual(await layout(t, 1400), {
      fourthColumn: true,
      span: true,
      tabsOwnLine: false,
      tabsRightAfterHeading: true,
      headerOneLine: true,
    });
  });
  await t.test(`below ${wideHeader}px: the tabs are pushed right, the use column stays`, async (t) => {
    const mid = await layout(t, wideHeader - 200);
    assert.equal(mid.fourthColumn, true);
    assert.equal(mid.tabsRightAfterHeading, false);
  });
  await t.test(`at ${hideColumn}px and less: the use column hides, the heading's span stays`, async (t) => {
    const got = await layout(t, hideColumn - 50);
    assert.equal(got.fourthColumn, false);
    assert.equal(got.span, true);
  });
  await t.test(`at ${narrow}px and less: the span hides and the tabs get a line of their own`, async (t) => {
    const got = await layout(t, narrow - 10);
    assert.equal(got.span, false);
    assert.equal(got.tabsOwnLine, true);
  });
});

test("stacking: the dialog covers the header, the menu covers the content", async (t) => {
  const page = await b.open(t);
  await page.click("#dlBtn");
  const onTop = await page.evaluate(() => {
    const r = document.getElementById("dlOffline").getBoundingClientRect();
    return document.elementFromPoint(r.left + 5, r.top + 5).id;
  });
  assert.equal(onTop, "dlOffline");
  await page.click("tr[data-id]");
  const atHeader = await page.evaluate(() => {
    const r = document.querySelector(".top").getBoundingClientRect();
    return document.elementFromPoint(5, r.top + 5).id;
  });
  assert.equal(atHeader, "dlg");
});
