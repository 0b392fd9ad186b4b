// The dark colour scheme: it leaves the light look untouched, never reaches
// print, and keeps its indicators visible.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./harness.mjs";
import { walkStates } from "./states.mjs";

const b = useBrowser();

// Every computed property that paints a colour (text, fills, borders,
// outlines, shadows, decorations, opacity, filters, the colour scheme) of
// every element and of the search field's placeholder, in document order:
// one list of values per element.
function snapshot() {
  const paint =
    /color|background|shadow|outline|border|scheme|fill|stroke|caret|accent|opacity|filter|decoration/;
  const props = [...getComputedStyle(document.documentElement)].filter((p) => paint.test(p));
  const values = (cs) => props.map((p) => `${p}:${cs.getPropertyValue(p)}`);
  return Array.from(document.querySelectorAll("*"), (el) => {
    const own = values(getComputedStyle(el));
    return el.matches("input") ? own.concat(values(getComputedStyle(el, "::placeholder"))) : own;
  });
}

// Compares two snapshots taken in the page: one line per element that
// differs, "tag#id.class first-differing-value / other-value".
function compare(a, b) {
  const els = [...document.querySelectorAll("*")];
  return a.flatMap((v, i) => {
    const k = v.findIndex((x, j) => x !== b[i][j]);
    return k < 0 ? [] : [`${els[i].localName}#${els[i].id}.${els[i].className} ${v[k]} / ${b[i][k]}`];
  });
}

// What changes when the dark block is taken out of the style sheet (and put
// back right after), in the scheme and media the page is shown in.
const darkBlockEffect = (page) =>
  page.evaluate(
    ([snapSrc, compareSrc]) => {
      const snap = new Function(`return (${snapSrc})()`);
      const cmp = new Function("a", "b", `return (${compareSrc})(a, b)`);
      const sheet = document.styleSheets[0];
      const dark = [...sheet.cssRules].flatMap((r, k) =>
        r instanceof CSSMediaRule && /prefers-color-scheme:\s*dark/.test(r.conditionText) ? [k] : [],
      );
      if (dark.length !== 1) return [`${dark.length} dark blocks`];
      const text = sheet.cssRules[dark[0]].cssText;
      const present = snap();
      sheet.deleteRule(dark[0]);
      const removed = snap();
      sheet.insertRule(text, dark[0]);
      return cmp(present, removed);
    },
    [snapshot.toString(), compare.toString()],
  );

for (const width of [1400, 400])
  test(`light screens are what they are without the dark block, ${width}px`, async (t) => {
    const page = await b.open(t, { width });
    const changed = [];
    await walkStates(page, async (state) => {
      for (const d of await darkBlockEffect(page)) changed.push(`${state}: ${d}`);
    });
    assert.deepEqual(changed, []);
    // The same comparison does see the dark block where it applies.
    await page.emulateMedia({ colorScheme: "dark" });
    assert.ok((await darkBlockEffect(page)).length > 50);
  });

test("printing from a dark system gives the light sheet", async (t) => {
  const page = await b.open(t, { colorScheme: "dark" });
  const changed = [];
  await walkStates(page, async (state) => {
    // Hover and focus follow the print layout on their own time; set them
    // aside so that only the scheme differs between the two snapshots.
    await page.mouse.move(0, 0);
    await page.evaluate(() => document.activeElement.blur());
    await page.emulateMedia({ media: "print", colorScheme: "light" });
    await page.evaluate(
      (src) => (window.lightPrint = new Function(`return (${src})()`)()),
      snapshot.toString(),
    );
    await page.emulateMedia({ media: "print", colorScheme: "dark" });
    const d = await page.evaluate(
      ([snapSrc, compareSrc]) =>
        new Function("a", "b", `return (${compareSrc})(a, b)`)(
          window.lightPrint,
          new Function(`return (${snapSrc})()`)(),
        ),
      [snapshot.toString(), compare.toString()],
    );
    for (const x of d) changed.push(`${state}: ${x}`);
    await page.emulateMedia({ media: "screen", colorScheme: "dark" });
  });
  assert.deepEqual(changed, []);
});

// WCAG contrast ratio of two computed "rgb(r, g, b)" colours.
const ratio = (x, y) => {
  const lum = (c) => {
    const [r, g, b] = c
      .match(/\d+/g)
      .slice(0, 3)
      .map((v) => {
        const s = v / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [lum(x), lum(y)].sort((p, q) => q - p);
  return (hi + 0.05) / (lo + 0.05);
};

test("the dark scheme: its palette, form controls that follow it, and indicators at 3:1", async (t) => {
  const page = await b.open(t, { colorScheme: "dark", hash: "#quiz" });
  const look = await page.evaluate(() => {
    const cs = (sel) => getComputedStyle(document.querySelector(sel));
    return {
      scheme: cs(":root").colorScheme,
      page: cs("body").backgroundColor,
      text: cs("body").color,
      card: cs("#pane-quiz .sec").backgroundColor,
      header: cs(".top").backgroundColor,
      borders: ["#quizNew", ".qo", "#f_q", "#fcSet"].map((s) => cs(s).borderTopColor),
      offline: window.__SRC__.includes("@media screen and (prefers-color-scheme:dark)"),
    };
  });
  assert.equal(look.scheme, "dark");
  assert.equal(look.offline, true);
  assert.ok(ratio(look.text, look.page) >= 4.5 && ratio(look.page, "rgb(255, 255, 255)") > 10, look.page);
  for (const border of look.borders) assert.ok(ratio(border, look.card) >= 3, border);
  // The focus ring on the header and on the page.
  await page.keyboard.press("Tab");
  const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineColor);
  for (const bg of [look.header, look.card, look.page]) assert.ok(ratio(ring, bg) >= 3, `${ring} on ${bg}`);
});
