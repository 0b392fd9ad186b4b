// The Flashcards pane: its controls, the two faces in every direction, the
// mixed direction, stepping with wrap-around, shuffling, the sets and the
// state kept while other panes are shown.
import assert from "node:assert/strict";
import { test } from "node:test";
import { GROUP_NAMES } from "../shared/constants.mjs";
import { pageFacts, useBrowser } from "./harness.mjs";

const b = useBrowser();

const BUILDING = ["Quicklime (lime)", "Slaked lime", "Lime water", "Plaster of Paris", "Water glass"];
const POS = (k, n) => `${k} / ${n} · tap the card to flip`;

// What the card shows right now.
const card = (page) =>
  page.evaluate(() => {
    const fc = document.getElementById("fc");
    return {
      html: fc.innerHTML,
      name: fc.querySelector(".fcname")?.innerHTML,
      back: fc.classList.contains("back"),
      pos: document.getElementById("fcPos").textContent,
    };
  });

// Steps through the whole current deck with the Next button, from the
// current card, and returns the common names in deck order (front, c2f).
const walkDeck = (page) =>
  page.evaluate(() => {
    const n = +document.getElementById("fcPos").textContent.split(" / ")[1].split(" ")[0];
    const names = [];
    for (let k = 0; k < n; k++) {
      names.push(document.querySelector("#fc .fcname").textContent);
      document.getElementById("fcNext").click();
    }
    return names;
  });

const catalogueNames = (page, set) =>
  page.evaluate(
    (set) =>
      TVQ._t.CN.filter((r) => (set === "core" ? r.core : set === "all" || r.g === set)).map((r) => r.c),
    set,
  );

test("pane markup and the first card at load", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  const N = (await pageFacts(page)).mustKnow.length;
  const got = await page.evaluate(() => {
    const pane = document.getElementById("pane-cards");
    const sec = pane.querySelector(".sec");
    const opts = (id) =>
      [...document.getElementById(id).options].map((o) => [o.textContent, o.value, o.selected]);
    const btn = (id) => {
      const e = document.getElementById(id);
      return [e.tagName, e.className, e.textContent];
    };
    const fc = document.getElementById("fc");
    return {
      layout: [...sec.children].map((e) => e.id || `${e.tagName}.${e.className}`),
      h2: sec.querySelector("h2").textContent,
      firstRow: [...sec.children[1].children].map((e) => e.id),
      lastRow: [...sec.children[3].children].map((e) => e.id),
      labels: ["fcSet", "fcDir"].map((id) => document.getElementById(id).getAttribute("aria-label")),
      sets: opts("fcSet"),
      dirs: opts("fcDir"),
      buttons: [btn("fcShuffle"), btn("fcPrev"), btn("fcNext")],
      posClass: document.getElementById("fcPos").className,
      front: [...fc.children].map((e) => [e.tagName, e.className, e.innerHTML]),
      back: fc.classList.contains("back"),
      pos: document.getElementById("fcPos").textContent,
    };
  });
  assert.deepEqual(got, {
    layout: ["H2.", "DIV.ctl", "fc", "DIV.ctl", "P.muted small"],
    h2: "Flashcards",
    firstRow: ["fcSet", "fcDir", "fcShuffle"],
    lastRow: ["fcPrev", "fcNext", "fcPos"],
    labels: ["Set", "Direction"],
    sets: [
      ["Must-know (most asked)", "core", true],
      ["All compounds", "all", false],
      ...GROUP_NAMES.map((g) => [g, g, false]),
    ],
    dirs: [
      ["Common name → formula", "c2f", true],
      ["Formula → common name", "f2c", false],
      ["Common name → chemical name", "c2i", false],
      ["Mixed", "mix", false],
    ],
    buttons: [
      ["BUTTON", "btn", "Shuffle"],
      ["BUTTON", "btn", "← Previous"],
      ["BUTTON", "btn pri", "Next →"],
    ],
    posClass: "muted small",
    front: [
      ["DIV", "fcname", "Table salt"],
      ["P", "muted small", "Formula and chemical name?"],
    ],
    back: false,
    pos: POS(1, N),
  });
  assert.deepEqual(page.errors, []);
});

test("both faces in every direction, for every card of a set", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  // A card with subscripts, a hydrate dot and a decimal coefficient.
  await page.selectOption("#fcSet", "Building");
  await page.click("#fcNext");
  await page.click("#fcNext");
  await page.click("#fcNext");
  assert.equal((await card(page)).name, "Plaster of Paris");
  await page.click("#fc");
  assert.equal(
    (await card(page)).html,
    '<div class="fcname">Plaster of Paris</div><div class="cfg">CaSO<sub>4</sub>·0.5H<sub>2</sub>O</div>' +
      "<p>calcium sulfate hemihydrate</p>",
  );
  await page.selectOption("#fcDir", "f2c");
  assert.deepEqual(await card(page), {
    html: '<div class="fcname">CaSO<sub>4</sub>·0.5H<sub>2</sub>O</div><p class="muted small">Common name?</p>',
    name: "CaSO<sub>4</sub>·0.5H<sub>2</sub>O",
    back: false,
    pos: POS(4, BUILDING.length),
  });

  // Every card of the Building and Gases decks, front and back, each way.
  for (const set of ["Building", "Gases"]) {
    await page.selectOption("#fcSet", set);
    const got = await page.evaluate(() => {
      const fc = document.getElementById("fc");
      const dir = document.getElementById("fcDir");
      const faces = [];
      const n = +document.getElementById("fcPos").textContent.split(" / ")[1].split(" ")[0];
      for (let k = 0; k < n; k++) {
        const one = {};
        for (const d of ["c2f", "f2c", "c2i"]) {
          dir.value = d;
          dir.dispatchEvent(new Event("change"));
          one[d] = fc.innerHTML;
          fc.click();
          one[d + "Back"] = [fc.innerHTML, fc.className];
          fc.click();
          one[d + "Again"] = [fc.innerHTML, fc.className];
        }
        faces.push(one);
        document.getElementById("fcNext").click();
      }
      return faces;
    });
    const want = await page.evaluate(
      (set) =>
        TVQ._t.CN.filter((r) => r.g === set).map((r) => {
          const fh = TVQ._t.fHTML(r.f);
          const back = [`<div class="fcname">${r.c}</div><div class="cfg">${fh}</div><p>${r.i}</p>`, "back"];
          const c2f = `<div class="fcname">${r.c}</div><p class="muted small">Formula and chemical name?</p>`;
          const f2c = `<div class="fcname">${fh}</div><p class="muted small">Common name?</p>`;
          const c2i = `<div class="fcname">${r.c}</div><p class="muted small">Chemical name?</p>`;
          return {
            c2f,
            c2fBack: back,
            c2fAgain: [c2f, ""],
            f2c,
            f2cBack: back,
            f2cAgain: [f2c, ""],
            c2i,
            c2iBack: back,
            c2iAgain: [c2i, ""],
          };
        }),
      set,
    );
    assert.deepEqual(got, want, set);
  }
});

test("stepping wraps around both ways and always shows the front", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  const core = await catalogueNames(page, "core");
  const lastCore = core.at(-1);
  const at = async () => {
    const { name, back, pos } = await card(page);
    return { name, back, pos };
  };
  await page.click("#fc");
  await page.click("#fcPrev");
  assert.deepEqual(await at(), { name: lastCore, back: false, pos: POS(core.length, core.length) });
  await page.click("#fc");
  await page.click("#fcNext");
  assert.deepEqual(await at(), { name: "Table salt", back: false, pos: POS(1, core.length) });

  await page.selectOption("#fcSet", "Building");
  const seen = [];
  for (let k = 0; k < 6; k++) {
    const { name, pos } = await card(page);
    seen.push([name, pos]);
    await page.click("#fcNext");
  }
  assert.deepEqual(
    seen,
    [...BUILDING, BUILDING[0]].map((n, k) => [n, POS((k % BUILDING.length) + 1, BUILDING.length)]),
  );
  const back = [];
  for (let k = 0; k < 6; k++) {
    await page.click("#fcPrev");
    back.push((await card(page)).name);
  }
  assert.deepEqual(back, [
    "Quicklime (lime)",
    "Water glass",
    "Plaster of Paris",
    "Lime water",
    "Slaked lime",
    "Quicklime (lime)",
  ]);
});

test("a direction change while flipped shows the front of the same card", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  const N = (await pageFacts(page)).mustKnow.length;
  await page.click("#fcNext");
  await page.click("#fc");
  assert.equal((await card(page)).back, true);
  await page.selectOption("#fcDir", "f2c");
  assert.deepEqual(await card(page), {
    html: '<div class="fcname">NaHCO<sub>3</sub></div><p class="muted small">Common name?</p>',
    name: "NaHCO<sub>3</sub>",
    back: false,
    pos: POS(2, N),
  });
  await page.click("#fc");
  await page.selectOption("#fcDir", "c2f");
  assert.deepEqual(await card(page), {
    html: '<div class="fcname">Baking soda</div><p class="muted small">Formula and chemical name?</p>',
    name: "Baking soda",
    back: false,
    pos: POS(2, N),
  });
});

test("shuffle keeps the cards, restarts the deck, and a set change restores catalogue order", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  await page.selectOption("#fcSet", "all");
  const catalogue = await catalogueNames(page, "all");
  assert.deepEqual(await walkDeck(page), catalogue);

  await page.click("#fcNext");
  await page.click("#fcNext");
  await page.click("#fc");
  await page.click("#fcShuffle");
  let now = await card(page);
  assert.equal(now.pos, POS(1, catalogue.length));
  assert.equal(now.back, false);
  const first = await walkDeck(page);
  assert.deepEqual([...first].sort(), [...catalogue].sort(), "the same cards, each once");
  assert.notDeepEqual(first, catalogue);
  // After a full walk the deck is back at its first card: Next wrapped.
  assert.equal((await card(page)).pos, POS(1, catalogue.length));

  // A second shuffle starts from the shuffled deck; it still holds each card once.
  await page.click("#fc");
  await page.click("#fcShuffle");
  now = await card(page);
  assert.equal(now.pos, POS(1, catalogue.length));
  assert.equal(now.back, false);
  const second = await walkDeck(page);
  assert.deepEqual([...second].sort(), [...catalogue].sort());
  assert.notDeepEqual(second, first);

  await page.selectOption("#fcSet", "Building");
  await page.selectOption("#fcSet", "all");
  assert.deepEqual(await walkDeck(page), catalogue);
});

test("every set is a non-empty deck of its records in catalogue order", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  const sizes = {};
  for (const set of ["core", "all", ...GROUP_NAMES]) {
    // Leave the previous deck mid-way and flipped: a set change starts afresh.
    await page.click("#fcNext");
    await page.click("#fc");
    await page.selectOption("#fcSet", set);
    const start = await card(page);
    assert.equal(start.back, false, set);
    assert.match(start.pos, /^1 \/ \d+ · tap the card to flip$/, set);
    const names = await walkDeck(page);
    assert.ok(names.length > 0, set);
    assert.deepEqual(names, await catalogueNames(page, set), set);
    sizes[set] = names.length;
  }
  const facts = await pageFacts(page);
  assert.equal(sizes.core, facts.mustKnow.length);
  assert.equal(sizes.all, facts.records);
  assert.equal(sizes.Building, BUILDING.length);
  assert.equal(
    GROUP_NAMES.reduce((s, g) => s + sizes[g], 0),
    facts.records,
    "the groups together hold every record",
  );
});

test("deck, order, position and side survive switching panes", async (t) => {
  const page = await b.open(t);
  await page.click('.tab[data-tab="cards"]');
  await page.selectOption("#fcSet", "Minerals");
  await page.selectOption("#fcDir", "f2c");
  await page.click("#fcShuffle");
  const order = await walkDeck(page);
  for (let k = 0; k < 3; k++) await page.click("#fcNext");
  await page.click("#fc");
  const before = await card(page);
  assert.equal(before.back, true);
  assert.equal(before.pos, POS(4, (await pageFacts(page)).groups.Minerals));
  for (const name of ["quiz", "table", "tips", "cards"]) await page.click(`.tab[data-tab="${name}"]`);
  assert.deepEqual(await card(page), before);
  assert.deepEqual(
    await page.evaluate(() => ["fcSet", "fcDir"].map((id) => document.getElementById(id).value)),
    ["Minerals", "f2c"],
  );
  await page.click("#fc");
  // The shuffled order is kept too (walkDeck reads fronts, so the names of
  // the f2c fronts are formulas: compare against the order seen before).
  assert.deepEqual(await walkDeck(page), [...order.slice(3), ...order.slice(0, 3)]);
});

test("at 400px every face of every card fits inside the 220px card", async (t) => {
  const page = await b.open(t, { hash: "#cards", width: 400 });
  await page.selectOption("#fcSet", "all");
  const got = await page.evaluate(
    (n) => {
      const fc = document.getElementById("fc");
      const dir = document.getElementById("fcDir");
      const misfits = [];
      const heights = new Set();
      for (let k = 0; k < n; k++) {
        for (const d of ["c2f", "f2c"]) {
          dir.value = d;
          dir.dispatchEvent(new Event("change"));
          for (const side of ["front", "back"]) {
            if (side === "back") fc.click();
            const box = fc.getBoundingClientRect();
            heights.add(box.height);
            const outside = [...fc.children].some((e) => {
              const r = e.getBoundingClientRect();
              return r.left < box.left || r.right > box.right || r.top < box.top || r.bottom > box.bottom;
            });
            if (outside || fc.scrollHeight > fc.clientHeight || fc.scrollWidth > fc.clientWidth)
              misfits.push(`${fc.querySelector(".fcname").textContent} ${d} ${side}`);
            if (side === "back") fc.click();
          }
        }
        document.getElementById("fcNext").click();
      }
      return { misfits, heights: [...heights] };
    },
    (await pageFacts(page)).records,
  );
  assert.deepEqual(got, { misfits: [], heights: [220] });
});

test("Mixed: each card reached shows one of the three fronts at random, each about a third of the time", async (t) => {
  const page = await b.open(t, { hash: "#cards" });
  await page.selectOption("#fcSet", "all");
  await page.selectOption("#fcDir", "mix");
  // In the page: 300 steps with Next, each card flipped and flipped back;
  // then one card reached again and again with Previous and Next; then
  // steps until every card has shown every front (or a bound).
  const got = await page.evaluate(() => {
    const fc = document.getElementById("fc");
    const pos = () => +document.getElementById("fcPos").textContent.split(" / ")[0];
    const next = document.getElementById("fcNext");
    const prev = document.getElementById("fcPrev");
    const steps = [];
    for (let k = 0; k < 300; k++) {
      const front = fc.innerHTML;
      fc.click();
      const back = fc.innerHTML;
      fc.click();
      steps.push({ pos: pos(), front, back, again: fc.innerHTML });
      next.click();
    }
    const revisits = [];
    for (let k = 0; k < 30; k++) {
      next.click();
      prev.click();
      revisits.push([pos(), fc.innerHTML]);
    }
    const pairs = new Set();
    let n = 0;
    for (; pairs.size < 3 * 137 && n < 30000; n++) {
      pairs.add(`${pos()} ${fc.innerHTML}`);
      next.click();
    }
    return { steps, revisits, pairs: [...pairs], n };
  });
  const fronts = await page.evaluate(() =>
    TVQ._t.CN.map((r) => {
      const fh = TVQ._t.fHTML(r.f);
      const card = (name, ask) => `<div class="fcname">${name}</div><p class="muted small">${ask}</p>`;
      return {
        c2f: card(r.c, "Formula and chemical name?"),
        f2c: card(fh, "Common name?"),
        c2i: card(r.c, "Chemical name?"),
        back: `<div class="fcname">${r.c}</div><div class="cfg">${fh}</div><p>${r.i}</p>`,
      };
    }),
  );
  const kindOf = (pos, html) => ["c2f", "f2c", "c2i"].find((d) => fronts[pos - 1][d] === html);

  const count = { c2f: 0, f2c: 0, c2i: 0 };
  got.steps.forEach(({ pos, front, back, again }, k) => {
    assert.equal(pos, (k % 137) + 1);
    const kind = kindOf(pos, front);
    assert.ok(kind, `step ${k}: ${front}`);
    assert.equal(back, fronts[pos - 1].back, `step ${k}`);
    assert.equal(again, front, `step ${k}: flipping back shows the same front`);
    count[kind]++;
  });
  for (const [kind, n] of Object.entries(count))
    assert.ok(n >= 75 && n <= 126, `${kind} shown ${n} times of 300`);

  // Reaching a card again draws its front again.
  const at = (300 % 137) + 1;
  assert.ok(got.revisits.every(([pos, html]) => pos === at && kindOf(at, html)));
  assert.equal(new Set(got.revisits.map(([, html]) => html)).size, 3);

  // Every record with every front.
  assert.equal(got.pairs.length, 3 * 137, `after ${got.n} steps`);
  for (const p of got.pairs) {
    const [pos, ...html] = p.split(" ");
    assert.ok(kindOf(+pos, html.join(" ")), p);
  }
  assert.deepEqual(page.errors, []);
});
