// Keyboard use, screen-reader markup and the printed cheat sheet.
import assert from "node:assert/strict";
import { test } from "node:test";
import { pageFacts, useBrowser } from "./harness.mjs";

const b = useBrowser();

const cardState = (page) =>
  page.evaluate(() => {
    const fc = document.getElementById("fc");
    return {
      pos: document.getElementById("fcPos").textContent.split(" ·")[0],
      back: fc.classList.contains("back"),
      name: fc.querySelector(".fcname").textContent,
      side: fc.getAttribute("aria-description"),
    };
  });

const quizState = (page) =>
  page.evaluate(() => ({
    progress: document.querySelector("#quizBody .muted")?.textContent,
    answered: [...document.querySelectorAll("#quizBody .qo")].map((o) => o.className),
  }));

test("flashcards from the keyboard", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  const N = (await pageFacts(page)).mustKnow.length;
  const fc = await page.evaluate(() => {
    const el = document.getElementById("fc");
    return [el.tabIndex, el.getAttribute("role")];
  });
  assert.deepEqual(fc, [0, "button"]);
  const steps = [
    [null, { pos: `1 / ${N}`, back: false, name: "Table salt", side: "Front of the card" }],
    [
      "Space",
      {
        pos: `1 / ${N}`,
        back: true,
        name: "Table salt",
        side: "Back of the card",
      },
    ],
    ["Enter", { pos: `1 / ${N}`, back: false, name: "Table salt", side: "Front of the card" }],
    ["ArrowRight", { pos: `2 / ${N}`, back: false, name: "Baking soda", side: "Front of the card" }],
    ["ArrowLeft", { pos: `1 / ${N}`, back: false, name: "Table salt", side: "Front of the card" }],
    ["ArrowLeft", { pos: `${N} / ${N}`, back: false, name: "Water", side: "Front of the card" }],
    ["Control+ArrowRight", { pos: `${N} / ${N}`, back: false, name: "Water", side: "Front of the card" }],
    ["Alt+Space", { pos: `${N} / ${N}`, back: false, name: "Water", side: "Front of the card" }],
  ];
  for (const [key, want] of steps) {
    if (key) await page.keyboard.press(key);
    assert.deepEqual(await cardState(page), want, key ?? "at load");
  }
  // With the card focused the same keys work, and Space does not scroll.
  await page.focus("#fc");
  await page.keyboard.press("Space");
  assert.equal((await cardState(page)).back, true);
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  // The direction decides what the front shows.
  await page.selectOption("#fcDir", "f2c");
  const front = await cardState(page);
  assert.deepEqual([front.name, front.side], ["H2O", "Front of the card"]);
});

test("keys belong to fields, selects and focused buttons, not to shortcuts", async (t) => {
  const page = await b.open(t);
  await page.click("#f_q");
  await page.keyboard.type("12 ab");
  for (const key of ["ArrowLeft", "ArrowRight", "Space", "3", "Enter"]) await page.keyboard.press(key);
  await page.click('.tab[data-tab="cards"]');
  const N = (await pageFacts(page)).mustKnow.length;
  assert.equal((await cardState(page)).pos, `1 / ${N}`);
  // A focused select keeps the arrow keys.
  await page.focus("#fcSet");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowLeft");
  assert.deepEqual(await cardState(page), {
    pos: `1 / ${N}`,
    back: false,
    name: "Table salt",
    side: "Front of the card",
  });
  // Enter on a focused button presses it once, and flips nothing.
  await page.focus("#fcNext");
  await page.keyboard.press("Enter");
  await page.keyboard.press("Space");
  assert.deepEqual(
    { ...(await cardState(page)), side: undefined },
    { pos: `3 / ${N}`, back: false, name: "Washing soda", side: undefined },
  );
  // The quiz ignores digits typed into the search field.
  await page.click('.tab[data-tab="quiz"]');
  const before = await quizState(page);
  await page.click('.tab[data-tab="table"]');
  await page.click("#f_q");
  await page.keyboard.type("1234");
  await page.click('.tab[data-tab="quiz"]');
  assert.deepEqual(await quizState(page), before);
});

test("quiz from the keyboard", async (t) => {
  const page = await b.open(t, { hash: "#quiz" });
  const n = (await pageFacts(page)).quizLength;
  assert.equal(await page.getAttribute("#quizBody .qfb", "aria-live"), "polite");
  await page.keyboard.press("Enter"); // not answered yet: nothing to go on to
  assert.equal((await quizState(page)).progress, `Question 1 of ${n} · Score 0`);
  await page.keyboard.press("5"); // there is no fifth option
  assert.deepEqual((await quizState(page)).answered, ["qo", "qo", "qo", "qo"]);
  await page.keyboard.press("2");
  const marked = (await quizState(page)).answered;
  assert.ok(marked[1] === "qo ok" || marked[1] === "qo bad", marked.join());
  assert.equal(marked.filter((c) => c.includes("ok")).length, 1);
  await page.keyboard.press("3"); // answered: further digits change nothing
  assert.deepEqual((await quizState(page)).answered, marked);
  const score = marked[1] === "qo ok" ? 1 : 0;
  await page.keyboard.press("Enter");
  assert.equal((await quizState(page)).progress, `Question 2 of ${n} · Score ${score}`);
  // Through the last question Enter ends on the score screen.
  for (let q = 2; q <= n; q++) {
    await page.keyboard.press("1");
    await page.keyboard.press("Enter");
  }
  assert.match(await page.textContent("#quizBody h3"), new RegExp(`^Score: \\d+ / ${n}$`));
});

test("no shortcut while the dialog is open", async (t) => {
  const page = await b.open(t);
  const N = (await pageFacts(page)).mustKnow.length;
  await page.click("tr[data-id]");
  await page.evaluate(() => (location.hash = "#cards"));
  await page.waitForFunction(() => !document.getElementById("pane-cards").hidden);
  for (const key of ["Space", "Enter", "ArrowRight"]) await page.keyboard.press(key);
  assert.deepEqual(
    { ...(await cardState(page)), side: undefined },
    { pos: `1 / ${N}`, back: false, name: "Table salt", side: undefined },
  );
  await page.keyboard.press("Escape");
  await page.keyboard.press("ArrowRight");
  assert.equal((await cardState(page)).pos, `2 / ${N}`);
});

test("table rows by Tab, opened with Enter or Space into a labelled dialog", async (t) => {
  const page = await b.open(t);
  await page.focus("#f_q");
  let tabs = 0;
  while (!(await page.evaluate(() => document.activeElement.matches("tr[data-id]"))) && tabs++ < 10)
    await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.dataset.id), "0");
  await page.keyboard.press("Enter");
  const dialog = await page.evaluate(() => {
    const card = document.querySelector("#dlg .dlgc");
    return {
      open: !document.getElementById("dlg").hidden,
      role: card.getAttribute("role"),
      modal: card.getAttribute("aria-modal"),
      label: document.getElementById(card.getAttribute("aria-labelledby")).textContent,
      focus: document.activeElement.id,
    };
  });
  assert.deepEqual(dialog, {
    open: true,
    role: "dialog",
    modal: "true",
    label: "Table salt",
    focus: "dlgClose",
  });
  await page.keyboard.press("Escape");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Space");
  assert.equal(await page.textContent("#dlgTitle"), "Baking soda");
  assert.equal(await page.evaluate(() => window.scrollY), 0);
});

test("printing the table pane gives the table alone, all four columns", async (t) => {
  const page = await b.open(t, { width: 600 });
  await page.fill("#f_q", "vitriol");
  await page.emulateMedia({ media: "print" });
  const shown = await page.evaluate(() => {
    const visible = (el) => el.getClientRects().length > 0;
    const cs = (sel) => getComputedStyle(document.querySelector(sel));
    return {
      header: visible(document.querySelector(".top")),
      controls: visible(document.querySelector("#pane-table .ctl")),
      table: visible(document.getElementById("tbl")),
      fourth: [...document.querySelectorAll("#tbl .hide-s")].every(visible),
      rows: document.querySelectorAll("#tbl tr[data-id]").length,
      groupKept: cs("#tbl tr.grp").breakAfter,
      groupFill: cs("#tbl tr.grp td").backgroundColor,
      wide: document.getElementById("tbl").getBoundingClientRect().width >= 560,
    };
  });
  assert.deepEqual(shown, {
    header: false,
    controls: false,
    table: true,
    fourth: true,
    rows: 4,
    groupKept: "avoid",
    groupFill: "rgba(0, 0, 0, 0)",
    wide: true,
  });
  await page.emulateMedia({ media: "screen" });
  assert.equal(await page.isVisible("#tbl th.hide-s"), false);
});
