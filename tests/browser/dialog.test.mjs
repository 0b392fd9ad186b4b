// The details dialog: what it shows for each record, the same-formula note,
// and the ways it opens and closes.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./harness.mjs";
import { EQUAL_KEYS } from "../catalogue/expected.mjs";

const b = useBrowser();

const row = (name) => `#tbl tr[data-id]:has(b:text-is("${name}")) td:nth-child(3)`;
const isOpen = (page) => page.evaluate(() => !document.getElementById("dlg").hidden);

// The body's blocks as [tag, class, inner markup].
const body = (page) =>
  page.evaluate(() =>
    [...document.getElementById("dlgBody").children].map((e) => [e.tagName, e.className, e.innerHTML]),
  );

test("body: group line, name, large formula, chemical name, use, note", async (t) => {
  const page = await b.open(t);
  const u = (name) => page.evaluate((n) => window.TVQ._t.CN.find((r) => r.c === n).u, name);

  await page.click(row("Table salt"));
  assert.equal(await isOpen(page), true);
  assert.deepEqual(await body(page), [
    ["P", "muted small", 'Household · <span class="mk">● Must know</span>'],
    ["H2", "", "Table salt"],
    ["DIV", "big", "NaCl"],
    ["P", "", "<b>Chemical name:</b> sodium chloride"],
    ["P", "", `<b>Where you meet it:</b> ${await u("Table salt")}`],
    ["P", "haz muted", "Carries no GHS hazard pictogram."],
    ["P", "note2", "Same formula as: <b>Rock salt / halite</b>."],
  ]);
  await page.click("#dlgClose");

  await page.click(row("Rock salt / halite"));
  const rock = await body(page);
  assert.deepEqual(rock[0], ["P", "muted small", "Minerals"]);
  assert.deepEqual(rock.at(-1), ["P", "note2", "Same formula as: <b>Table salt</b>."]);
  await page.click("#dlgClose");

  await page.click(row("Washing soda"));
  const washing = await body(page);
  assert.equal(washing.length, 6, "the hazard block, no note");
  assert.deepEqual(washing[2], ["DIV", "big", "Na<sub>2</sub>CO<sub>3</sub>·10H<sub>2</sub>O"]);
  assert.deepEqual(washing[3], ["P", "", "<b>Chemical name:</b> sodium carbonate decahydrate"]);
  await page.click("#dlgClose");

  await page.click(row("Dolomite"));
  const dolomite = await body(page);
  assert.deepEqual(dolomite[0], ["P", "muted small", "Minerals"], "not must-know: group name only");
  assert.deepEqual(dolomite[2], ["DIV", "big", "CaCO<sub>3</sub>·MgCO<sub>3</sub>"]);
  assert.deepEqual(page.errors, []);
});

test("every record: its own contents; exactly twelve show a same-formula note", async (t) => {
  const page = await b.open(t);
  // Opens every record through its row's click, in table order, closing the
  // dialog in between, and reads what the dialog shows.
  const seen = await page.evaluate(() => {
    const dlg = document.getElementById("dlg");
    const out = [];
    for (const tr of [...document.querySelectorAll("#tbl tr[data-id]")]) {
      tr.click();
      const el = (sel) => document.querySelector("#dlgBody " + sel);
      const note = el(".note2");
      out.push({
        id: +tr.dataset.id,
        open: !dlg.hidden,
        groupLine: el("p.muted.small").textContent,
        name: el("h2").textContent,
        big: el(".big").innerHTML,
        paras: [...document.querySelectorAll("#dlgBody > p:not(.small):not(.note2):not(.haz)")].map(
          (p) => p.textContent,
        ),
        note: note ? note.innerHTML : null,
        blocks: document.getElementById("dlgBody").children.length,
      });
      document.getElementById("dlgClose").click();
      if (!dlg.hidden) out.push({ stuckOpen: tr.dataset.id });
    }
    return out;
  });
  const { CN, marks } = await page.evaluate(() => ({
    CN: window.TVQ._t.CN,
    marks: window.TVQ._t.CN.map((r) => window.TVQ._t.fHTML(r.f)),
  }));
  assert.equal(seen.length, CN.length);
  assert.deepEqual(
    seen.map((s) => s.id).sort((x, y) => x - y),
    CN.map((r) => r.id),
  );
  const notes = {};
  for (const s of seen) {
    const r = CN[s.id];
    assert.deepEqual(
      [s.open, s.groupLine, s.name, s.big, s.paras],
      [
        true,
        r.core ? `${r.g} · ● Must know` : r.g,
        r.c,
        marks[s.id],
        [`Chemical name: ${r.i}`, `Where you meet it: ${r.u}`],
      ],
      r.c,
    );
    // The blocks: five of the record, the hazard block, and the note if any.
    assert.equal(s.blocks, s.note === null ? 6 : 7, r.c);
    if (s.note !== null) notes[r.c] = s.note;
  }
  // The records with equal formula keys, as the catalogue check expects them.
  const PAIRS = EQUAL_KEYS;
  const want = {};
  for (const [x, y] of PAIRS) {
    want[x] = `Same formula as: <b>${y}</b>.`;
    want[y] = `Same formula as: <b>${x}</b>.`;
  }
  assert.deepEqual(notes, want);
  // Washing soda's key only begins with Soda ash's; Water's is contained in
  // many hydrates' keys. Neither is a same-formula match.
  assert.equal(notes["Soda ash"], undefined);
  assert.equal(notes["Water"], undefined);
  assert.deepEqual(page.errors, []);
});

test("closing: ×, the dimmed area and Escape close; the card itself does not", async (t) => {
  const page = await b.open(t, { width: 1400, height: 900 });
  // [what is done, whether the dialog closes]
  const cases = [
    ["click ×", () => page.click("#dlgClose"), true],
    ["click the dimmed area left of the card", () => page.mouse.click(20, 450), true],
    ["click the dimmed area over the header", () => page.mouse.click(700, 5), true],
    ["click the heading text", () => page.click("#dlgBody h2"), false],
    ["click the large formula", () => page.click("#dlgBody .big"), false],
    ["click the use text", () => page.click("#dlgBody p:nth-of-type(3)"), false],
    ["click the card's padding", () => page.click(".dlgc", { position: { x: 4, y: 4 } }), false],
    ["Escape, focus on the page", () => page.keyboard.press("Escape"), true],
    [
      "Escape, focus on ×",
      async () => {
        await page.focus("#dlgClose");
        await page.keyboard.press("Escape");
      },
      true,
    ],
    [
      "Escape, focus on the sort selector",
      async () => {
        await page.focus("#f_sort");
        await page.keyboard.press("Escape");
      },
      true,
    ],
    ["another key", () => page.keyboard.press("x"), false],
  ];
  for (const [what, act, closes] of cases) {
    await page.evaluate(() => document.activeElement?.blur());
    await page.click(row("Baking soda"));
    assert.equal(await isOpen(page), true, what);
    await act();
    assert.equal(await isOpen(page), !closes, what);
    if (!closes) {
      assert.equal(await page.textContent("#dlgBody h2"), "Baking soda", `${what}: body kept`);
      await page.click("#dlgClose");
    }
  }
});

test("Escape while closed changes nothing", async (t) => {
  const page = await b.open(t);
  await page.fill("#f_q", "soda");
  await page.selectOption("#f_sort", "name");
  await page.click(row("Soda ash"));
  await page.click("#dlgClose");
  const snap = () =>
    page.evaluate(() => ({
      main: document.querySelector("main").innerHTML,
      q: document.getElementById("f_q").value,
      sort: document.getElementById("f_sort").value,
      dlgHidden: document.getElementById("dlg").hidden,
      dlgBody: document.getElementById("dlgBody").innerHTML,
      menuHidden: document.getElementById("dlMenu").hidden,
      url: location.href,
      scroll: window.scrollY,
    }));
  const before = await snap();
  await page.evaluate(() => document.activeElement?.blur());
  await page.keyboard.press("Escape");
  await page.keyboard.press("Escape");
  assert.deepEqual(await snap(), before);
  assert.deepEqual(page.errors, []);
});

test("opening keeps focus, URL and scrolling; opening again replaces the body", async (t) => {
  const page = await b.open(t, { hash: "#table", width: 1000, height: 500 });
  const startUrl = page.url();
  const startLength = await page.evaluate(() => history.length);

  await t.test("a row opened while the search field has focus leaves the focus there", async () => {
    await page.fill("#f_q", "salt");
    const focusKept = await page.evaluate(() => {
      const q = document.getElementById("f_q");
      document.querySelector("#tbl tr[data-id]").click();
      return document.activeElement === q && !document.getElementById("dlg").hidden;
    });
    assert.equal(focusKept, true);
  });
  await t.test("opening over an open dialog replaces the record", async () => {
    const replaced = await page.evaluate(() => {
      const rows = document.querySelectorAll("#tbl tr[data-id]");
      rows[rows.length - 1].click();
      const b = document.getElementById("dlgBody");
      return {
        h2: [...b.querySelectorAll("h2")].map((h) => h.textContent),
        last: rows[rows.length - 1].querySelector("b").textContent,
        bigs: b.querySelectorAll(".big").length,
      };
    });
    assert.deepEqual(replaced.h2, [replaced.last]);
    assert.equal(replaced.bigs, 1);
    await page.keyboard.press("Escape");
  });

  await t.test("after a real click nothing in the dialog has the focus and the page scrolls", async () => {
    await page.fill("#f_q", "");
    await page.click(row("Table salt"));
    assert.equal(
      await page.evaluate(() => document.getElementById("dlg").contains(document.activeElement)),
      false,
    );
    // The page behind keeps scrolling.
    await page.evaluate(() => window.scrollTo(0, 400));
    assert.equal(await page.evaluate(() => window.scrollY), 400);
    await page.keyboard.press("Escape");
  });
  await t.test("a record with no note after one with a note leaves no note behind", async () => {
    await page.click(row("Washing soda"));
    assert.equal(await page.evaluate(() => document.querySelectorAll("#dlgBody .note2").length), 0);
    assert.equal(await page.textContent("#dlgBody h2"), "Washing soda");
  });

  assert.equal(page.url(), startUrl);
  assert.equal(await page.evaluate(() => history.length), startLength);
});
