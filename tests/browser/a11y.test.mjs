// The automated accessibility audit in both colour schemes, and the keyboard
// and screen-reader behaviour an engine cannot see.
import assert from "node:assert/strict";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { useBrowser } from "./harness.mjs";
import { walkStates } from "./states.mjs";

const b = useBrowser();
const AXE = fileURLToPath(new URL("../../node_modules/axe-core/axe.min.js", import.meta.url));
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"];

// Every violation in the page as it stands, one line each. The footer's
// brand (the "ZVR" mark and the maker's name beside it) is a logotype, which
// WCAG exempts from the contrast minimum; its faded look is deliberate, so
// that one element is left out.
const audit = (page) =>
  page.evaluate(async (tags) => {
    const r = await window.axe.run(
      { exclude: [["footer .brand"]] },
      { runOnly: { type: "tag", values: tags }, resultTypes: ["violations"] },
    );
    return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  }, TAGS);

for (const colorScheme of ["light", "dark"])
  for (const width of [1400, 400])
    test(`no audit violation in any state, ${colorScheme} scheme, ${width}px`, async (t) => {
      const page = await b.open(t, { width, colorScheme });
      await page.addScriptTag({ path: AXE });
      const found = [];
      const states = [];
      await walkStates(page, async (state) => {
        states.push(state);
        for (const v of await audit(page)) found.push(`${state}: ${v}`);
      });
      assert.equal(states.length, 21);
      assert.deepEqual(found, []);
      assert.deepEqual(page.errors, []);
    });

test("a dialog opened from the keyboard holds the focus and hands it back to its row", async (t) => {
  const page = await b.open(t);
  const state = () =>
    page.evaluate(() => {
      const a = document.activeElement;
      return {
        open: !document.getElementById("dlg").hidden,
        modal: document.querySelector("#dlg .dlgc").getAttribute("aria-modal"),
        focus: a.id || a.dataset.id,
      };
    });
  const cases = [
    ["Enter", () => page.keyboard.press("Escape")],
    ["Space", () => page.keyboard.press("Enter")],
    ["Enter", () => page.keyboard.press("Space")],
    ["Space", () => page.mouse.click(5, 5)],
  ];
  for (const [open, close] of cases) {
    await page.focus('#tbl tr[data-id="1"]');
    await page.keyboard.press(open);
    assert.deepEqual(await state(), { open: true, modal: "true", focus: "dlgClose" }, open);
    for (const key of ["Tab", "Shift+Tab", "Tab", "Tab"]) {
      await page.keyboard.press(key);
      assert.equal((await state()).focus, "dlgClose", key);
    }
    await close();
    assert.deepEqual(await state(), { open: false, modal: "true", focus: "1" });
  }
  // Opened by a click, it claims no modality and leaves the focus alone.
  await page.click('#tbl tr[data-id="2"]');
  assert.deepEqual(await state(), { open: true, modal: null, focus: "2" });
  const next = await page.$eval('#tbl tr[data-id="2"]', (tr) => tr.nextElementSibling.dataset.id);
  await page.keyboard.press("Tab");
  await page.keyboard.press("Escape");
  assert.deepEqual(await state(), { open: false, modal: null, focus: next });
});

test("the current section and the Download menu's state are exposed", async (t) => {
  const page = await b.open(t);
  const state = () =>
    page.evaluate(() => {
      const btn = document.getElementById("dlBtn");
      return {
        current: [...document.querySelectorAll(".tab[aria-current]")].map(
          (t) => `${t.dataset.tab}=${t.getAttribute("aria-current")}`,
        ),
        on: document.querySelector(".tab.on").dataset.tab,
        expanded: btn.getAttribute("aria-expanded"),
        menu: !document.getElementById(btn.getAttribute("aria-controls")).hidden,
      };
    });
  assert.deepEqual(await state(), { current: ["table=page"], on: "table", expanded: "false", menu: false });
  await page.focus('.tab[data-tab="cards"]');
  await page.keyboard.press("Enter");
  assert.deepEqual((await state()).current, ["cards=page"]);
  await page.evaluate(() => (location.hash = "#quiz"));
  await page.waitForFunction(() => !document.getElementById("pane-quiz").hidden);
  assert.deepEqual(await state(), { current: ["quiz=page"], on: "quiz", expanded: "false", menu: false });
  await page.focus("#dlBtn");
  const steps = [
    ["Enter", "true", true],
    ["Space", "false", false],
    ["Space", "true", true],
  ];
  for (const [key, expanded, menu] of steps) {
    await page.keyboard.press(key);
    const s = await state();
    assert.deepEqual([s.expanded, s.menu], [expanded, menu], key);
  }
  await page.click("#pane-quiz h2");
  const s = await state();
  assert.deepEqual([s.expanded, s.menu], ["false", false]);
});

test("the flashcard is named by its visible text and described by its side", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  const cdp = await page.context().newCDPSession(page);
  const card = async () => {
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    const n = nodes.find((x) => x.description?.value?.endsWith(" of the card"));
    const text = await page.evaluate(() => document.getElementById("fc").innerText.replace(/\s+/g, " "));
    return [n.role.value, n.name.value, n.description.value, text];
  };
  const cases = [
    [null, "Table salt Formula and chemical name?", "Front of the card"],
    ["#fc", "Table salt NaCl sodium chloride", "Back of the card"],
    ["#fcNext", "Baking soda Formula and chemical name?", "Front of the card"],
  ];
  for (const [click, name, side] of cases) {
    if (click) await page.click(click);
    assert.deepEqual(await card(), ["button", name, side, name]);
  }
  await page.click("#fcNext");
  await page.selectOption("#fcDir", "f2c");
  assert.deepEqual(await card(), [
    "button",
    "Na2CO3·10H2O Common name?",
    "Front of the card",
    "Na2CO3·10H2O Common name?",
  ]);
});
