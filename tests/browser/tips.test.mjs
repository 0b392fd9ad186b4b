// The "How to learn them" pane: the eight tip cards, their chemistry and
// their grid.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./harness.mjs";

const b = useBrowser();

// Per card: heading, the names shown in bold (lower-cased), and what the
// paragraph must carry: formulas and figures exactly as written, lower-case
// words in any case.
const CARDS = [
  [
    'Learn the "soda" family together',
    ["baking soda", "soda ash", "washing soda", "caustic soda"],
    ["NaHCO₃", "Na₂CO₃", "Na₂CO₃·10H₂O", "NaOH", "CO₂", "H₂O", "burns skin"],
  ],
  [
    "The lime cycle",
    ["limestone", "quicklime", "slaked lime", "lime water"],
    ["CaCO₃", "CaO", "Ca(OH)₂", "CO₂", "heat", "milky"],
  ],
  [
    "Gypsum ⇄ plaster of Paris",
    ["gypsum", "plaster of paris"],
    ["CaSO₄·2H₂O", "120–150 °C", "1½ H₂O", "CaSO₄·½H₂O"],
  ],
  [
    "The vitriols are sulfates",
    ["blue", "green", "white", "oil of vitriol"],
    ["CuSO₄·5H₂O", "FeSO₄·7H₂O", "ZnSO₄·7H₂O", "H₂SO₄"],
  ],
  [
    "Ores: sulfide, oxide, carbonate",
    [],
    ["PbS", "ZnS", "HgS", "CuFeS₂", "Fe₂O₃", "Fe₃O₄", "Al₂O₃·2H₂O", "SnO₂", "FeCO₃", "ZnCO₃", "MgCO₃"],
  ],
  [
    "Old acid names",
    ["muriatic acid", "aqua fortis", "oil of vitriol", "aqua regia", "prussic acid", "carbolic acid"],
    ["HCl", "HNO₃", "H₂SO₄", "HCN", "phenol", "three", "gold"],
  ],
  ["Same formula, different names", [], ["CaCO₃", "ZnO", "C₆H₁₂O₆", "C₁₂H₂₂O₁₁"]],
  [
    "Names that are mixtures, not compounds",
    [],
    [
      "LPG",
      "CNG",
      "water gas",
      "producer gas",
      "soda lime",
      "lithopone",
      "aqua regia",
      "bleaching powder",
      "bauxite",
      "water glass",
      "smelling salts",
      "oleum",
      "approximate",
    ],
  ],
];

// Each ore next to its own formula (either order, only punctuation between):
// a swapped pair would teach a wrong formula.
const ORES = [
  ["galena", "PbS"],
  ["zinc blende", "ZnS"],
  ["cinnabar", "HgS"],
  ["copper pyrites", "CuFeS₂"],
  ["haematite", "Fe₂O₃"],
  ["magnetite", "Fe₃O₄"],
  ["bauxite", "Al₂O₃·2H₂O"],
  ["cassiterite", "SnO₂"],
  ["siderite", "FeCO₃"],
  ["calamine", "ZnCO₃"],
  ["magnesite", "MgCO₃"],
];

const SUB = "₀₁₂₃₄₅₆₇₈₉";

// Atom counts of one reactant or product such as "2NaHCO₃" or "Ca(OH)₂".
function atoms(term) {
  const text = term.replace(/[₀-₉]/g, (d) => String(SUB.indexOf(d)));
  const [, coef, body] = text.match(/^(\d*)(.*)$/);
  let i = 0;
  const group = () => {
    const out = {};
    while (i < body.length && body[i] !== ")") {
      let part;
      if (body[i] === "(") {
        i++;
        part = group();
        i++; // ")"
      } else {
        const el = body.slice(i).match(/^[A-Z][a-z]?/);
        if (!el) throw new Error(`cannot read ${term}`);
        i += el[0].length;
        part = { [el[0]]: 1 };
      }
      const n = body.slice(i).match(/^\d*/)[0];
      i += n.length;
      for (const [k, v] of Object.entries(part)) out[k] = (out[k] ?? 0) + v * (Number(n) || 1);
    }
    return out;
  };
  const counts = group();
  for (const k of Object.keys(counts)) counts[k] *= Number(coef) || 1;
  return counts;
}

const side = (text) => {
  const sum = {};
  for (const s of text.split(" + "))
    for (const [k, v] of Object.entries(atoms(s.trim()))) sum[k] = (sum[k] ?? 0) + v;
  return Object.fromEntries(Object.entries(sum).sort());
};

test("atom counter reads coefficients, subscripts and brackets", () => {
  assert.deepEqual(side("2NaHCO₃"), { C: 2, H: 2, Na: 2, O: 6 });
  assert.deepEqual(side("Ca(OH)₂ + CO₂"), { C: 1, Ca: 1, H: 2, O: 4 });
  assert.notDeepEqual(side("NaHCO₃"), side("Na₂CO₃ + H₂O + CO₂"));
});

test("eight tip cards: headings, bold names, formulas and balanced reactions", async (t) => {
  const page = await b.open(t, { hash: "#tips" });
  const got = await page.evaluate(() => {
    const sec = document.querySelector("#pane-tips .sec");
    return {
      h2: [...sec.querySelectorAll("h2")].map((h) => h.textContent),
      subs: sec.querySelectorAll("sub, sup").length,
      cards: [...sec.querySelectorAll(".grid2 > .rule")].map((r) => ({
        kids: [...r.children].map((c) => c.tagName),
        h3: r.querySelector("h3").textContent,
        text: r.querySelector("p").textContent,
        // Whatever the reader sees as bold inside the paragraph.
        bold: [...r.querySelectorAll("p *")]
          .filter((e) => Number(getComputedStyle(e).fontWeight) >= 600)
          .map((e) => e.textContent.toLowerCase()),
      })),
    };
  });
  assert.deepEqual(got.h2, ["How to learn common names"]);
  assert.equal(got.subs, 0);
  assert.deepEqual(
    got.cards.map((c) => c.h3),
    CARDS.map(([h]) => h),
  );
  for (const [k, card] of got.cards.entries()) {
    const [heading, bold, must] = CARDS[k];
    assert.deepEqual(card.kids, ["H3", "P"], heading);
    assert.deepEqual(card.bold, bold, heading);
    for (const s of must) {
      const text = s === s.toLowerCase() ? card.text.toLowerCase() : card.text;
      assert.ok(text.includes(s), `${heading}: ${s}`);
    }
    // Formulas use subscript digits: no plain digit right after an element
    // symbol or a closing bracket, and "·" rather than "." as hydrate dot.
    assert.doesNotMatch(card.text, /[A-Za-z)\]][0-9]/, heading);
    assert.doesNotMatch(card.text, /[₀-₉A-Z)]\.\d/, heading);
    assert.doesNotMatch(card.text, /->|=>|sulph|crystalliz/i, heading);
    // Every written reaction keeps its atoms.
    const term = "\\d*[A-Z][A-Za-z()₀-₉]*";
    const list = `${term}(?: \\+ ${term})*`;
    for (const m of card.text.matchAll(new RegExp(`(${list}) → (${list})`, "g")))
      assert.deepEqual(side(m[1]), side(m[2]), `${heading}: ${m[0]}`);
  }
  // The two reactions the soda and lime cards write out are really there.
  const eqs = got.cards.map((c) => c.text.match(/→/g)?.length ?? 0);
  assert.ok(eqs[0] + eqs[1] >= 2, "reactions in the soda and lime cards");
  const ores = got.cards[4].text;
  for (const [name, f] of ORES) {
    const near = new RegExp(`${name}[\\s(:,–-]{1,4}${f}|${f}[\\s(:,–-]{1,4}${name}`, "i");
    assert.match(ores, near, name);
  }
  assert.deepEqual(page.errors, []);
});

test("tip grid: as many equal columns of at least 300px as fit; the section scrolls below that", async (t) => {
  // [window width, columns, rows]
  const cases = [
    [1400, 4, 2],
    [1000, 3, 3],
    [700, 2, 4],
    [400, 1, 8],
    [320, 1, 8],
  ];
  for (const [width, cols, rows] of cases) {
    const page = await b.open(t, { hash: "#tips", width });
    const got = await page.evaluate(() => {
      const sec = document.querySelector("#pane-tips .sec");
      const cs = getComputedStyle(sec);
      const inner = sec.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
      const cards = [...sec.querySelectorAll(".rule")].map((r) => r.getBoundingClientRect());
      const before = sec.scrollLeft;
      sec.scrollLeft = 100;
      return {
        inner,
        lefts: [...new Set(cards.map((r) => Math.round(r.left)))].length,
        tops: [...new Set(cards.map((r) => Math.round(r.top)))].length,
        widths: cards.map((r) => r.width),
        gap: getComputedStyle(sec.querySelector(".grid2")).columnGap,
        scrolled: sec.scrollLeft - before,
        pageWide: document.documentElement.scrollWidth,
      };
    });
    assert.equal(got.lefts, cols, `columns at ${width}`);
    assert.equal(got.tops, rows, `rows at ${width}`);
    assert.equal(got.gap, "14px");
    const w = got.widths[0];
    for (const x of got.widths) assert.ok(Math.abs(x - w) < 0.5, `equal columns at ${width}`);
    if (got.inner >= 300) {
      // The columns fill the section's inner width.
      assert.ok(Math.abs(cols * w + (cols - 1) * 14 - got.inner) < 1, `fill at ${width}`);
      assert.ok(w >= 300, `at least 300px at ${width}`);
      assert.equal(got.scrolled, 0, `no sideways scroll at ${width}`);
    } else {
      // Too narrow for even one: the column keeps 300px and only the
      // section scrolls sideways, not the page.
      assert.equal(w, 300);
      assert.ok(got.scrolled > 0, `section scrolls at ${width}`);
      assert.equal(got.pageWide, width);
    }
  }
});

test("tip card look: light card, headings in body ink rather than the primary blue", async (t) => {
  const page = await b.open(t, { hash: "#tips" });
  const got = await page.evaluate(() => {
    const r = document.querySelector("#pane-tips .rule");
    const h = r.querySelector("h3");
    const rs = getComputedStyle(r);
    const hs = getComputedStyle(h);
    return {
      bg: rs.backgroundColor,
      border: `${rs.borderTopWidth} ${rs.borderTopStyle} ${rs.borderTopColor}`,
      radius: rs.borderTopLeftRadius,
      padding: rs.padding,
      h3: [hs.color, hs.fontSize, hs.margin],
    };
  });
  assert.deepEqual(got, {
    bg: "rgb(251, 252, 254)",
    border: "1px solid rgb(227, 231, 238)",
    radius: "12px",
    padding: "12px 16px",
    h3: ["rgb(29, 35, 48)", "16px", "0px 0px 6px"],
  });
});
