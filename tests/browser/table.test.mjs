// The Table pane: its markup, the search (names, uses and formulas typed
// without subscripts), the group and must-know filters, both sort orders,
// the group header rows, row clicks and the narrow-width column.
import assert from "node:assert/strict";
import { test } from "node:test";
import { BREAKPOINTS, CATALOGUE_SIZE, GROUP_NAMES as GROUPS } from "../shared/constants.mjs";
import { ORES, SEARCHES } from "../catalogue/expected.mjs";
import { pageFacts, useBrowser } from "./harness.mjs";

const b = useBrowser();

const NO_MATCH = "No match. Try a shorter word or a formula without subscripts, e.g. NaHCO3.";

// What the table shows right now, in document order.
const shown = (page) =>
  page.evaluate(() => {
    const tbl = document.getElementById("tbl");
    const data = [...tbl.querySelectorAll("tr[data-id]")];
    return {
      count: document.getElementById("count").textContent,
      groups: [...tbl.querySelectorAll("tr.grp")].map((tr) => tr.textContent),
      names: data.map((tr) => tr.querySelector("b").textContent),
      ids: data.map((tr) => +tr.dataset.id),
      kinds: [...tbl.rows].map((tr) =>
        tr.classList.contains("grp") ? "grp" : tr.dataset.id ? "data" : "other",
      ),
    };
  });

// Sets every filter through the controls themselves, so the page sees the
// same input and change events a user's typing and clicking cause.
const setFilters = async (page, { q = "", g = "all", core = false, sort = "group" } = {}) => {
  await page.fill("#f_q", q);
  await page.selectOption("#f_g", g);
  await page.setChecked("#f_core", core);
  await page.selectOption("#f_sort", sort);
};

// The count line: n shown of all records.
const countText = (n, all) => `${n} of ${all} compounds`;

test("pane markup: texts, controls, accessible labels and the header row", async (t) => {
  const page = await b.open(t);
  // Accessible names as assistive technology sees them.
  for (const [role, name] of [
    ["searchbox", "Search"],
    ["combobox", "Group"],
    ["combobox", "Sort"],
    ["checkbox", "Must-know only"],
  ]) {
    assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} ${name}`);
  }
  const got = await page.evaluate(() => {
    const sec = document.querySelector("#pane-table > .sec");
    const intro = sec.querySelector("p.muted");
    const opts = (id) => [...document.getElementById(id).options].map((o) => [o.value, o.text, o.selected]);
    return {
      h2: sec.querySelector("h2").textContent,
      intro: intro.textContent,
      introMark: [...intro.querySelectorAll("span.mk")].map((s) => s.textContent),
      controls: [...sec.querySelector(".ctl").children].map((e) => e.tagName + (e.id ? "#" + e.id : "")),
      searchType: document.getElementById("f_q").type,
      placeholder: document.getElementById("f_q").placeholder,
      groupOptions: opts("f_g"),
      sortOptions: opts("f_sort"),
      label: document.getElementById("f_core").parentElement.textContent,
      labelFirst:
        document.getElementById("f_core") === document.getElementById("f_core").parentElement.firstChild,
      countClass: document.getElementById("count").className,
      tblClass: document.getElementById("tbl").className,
      head: [...document.querySelectorAll("#tbl tr:first-child > th")].map((th) => [
        th.textContent,
        th.className,
      ]),
    };
  });
  assert.deepEqual(got, {
    h2: "Common names of chemical compounds",
    intro:
      "Everyday, trade and traditional names you meet in textbooks, labs, kitchens and industry, with the " +
      "formula and the systematic (IUPAC) name. ● = must know for school, AP and college chemistry. " +
      "Click any row for details.",
    introMark: ["●"],
    controls: ["INPUT#f_q", "SELECT#f_g", "SELECT#f_sort", "LABEL", "SPAN#count"],
    searchType: "search",
    placeholder: "Search: baking soda, gypsum, CaCO3, ore…",
    groupOptions: [["all", "All groups", true], ...GROUPS.map((g) => [g, g, false])],
    sortOptions: [
      ["group", "Sort: by group", true],
      ["name", "Sort: A–Z", false],
    ],
    label: " Must-know only",
    labelFirst: true,
    countClass: "muted small",
    tblClass: "kvt",
    head: [
      ["Common name", ""],
      ["Formula", ""],
      ["Chemical (IUPAC) name", ""],
      ["Where you meet it", "hide-s"],
    ],
  });
  assert.deepEqual(page.errors, []);
});

test(`at load: all ${CATALOGUE_SIZE} records in group order, catalogue order within each group`, async (t) => {
  const page = await b.open(t);
  const s = await shown(page);
  assert.equal(s.count, countText(CATALOGUE_SIZE, CATALOGUE_SIZE));
  assert.deepEqual(s.groups, GROUPS);
  assert.equal(s.kinds[0], "other", "header row first");
  assert.deepEqual(
    [...s.ids].sort((x, y) => x - y),
    Array.from({ length: CATALOGUE_SIZE }, (_, k) => k),
  );
  // Each data row sits under the header row of its own group, and within a
  // section the records keep their catalogue order.
  const layout = await page.evaluate(() => {
    const CN = window.TVQ._t.CN;
    const out = {};
    let cur = null;
    for (const tr of document.querySelectorAll("#tbl tr.grp, #tbl tr[data-id]")) {
      if (tr.classList.contains("grp")) {
        cur = tr.textContent;
        out[cur] = [];
      } else {
        out[cur].push([+tr.dataset.id, CN[+tr.dataset.id].g, CN[+tr.dataset.id].c]);
      }
    }
    return out;
  });
  for (const [g, rows] of Object.entries(layout)) {
    assert.ok(rows.length > 0, `${g} has rows`);
    assert.ok(
      rows.every(([, rg]) => rg === g),
      `${g} holds only its own records`,
    );
    const ids = rows.map(([id]) => id);
    assert.deepEqual(
      ids,
      [...ids].sort((x, y) => x - y),
      `${g} in catalogue order`,
    );
  }
  assert.deepEqual(
    layout.Gases.map(([, , c]) => c),
    [
      "Laughing gas",
      "Phosgene",
      "Dry ice",
      "Marsh gas",
      "Acetylene",
      "Ethylene",
      "Phosphine",
      "Arsine",
      "Ozone",
      "Producer gas",
      "Water gas (syngas)",
      "LPG",
      "CNG / natural gas",
    ],
  );
  // Group header rows are one cell across the four columns.
  assert.deepEqual(
    await page.evaluate(() =>
      [...document.querySelectorAll("#tbl tr.grp")].map((tr) => `${tr.cells.length}/${tr.cells[0].colSpan}`),
    ),
    GROUPS.map(() => "1/4"),
  );
});

test("search queries", async (t) => {
  const page = await b.open(t);
  const N = (await pageFacts(page)).records;
  // [query, the common names shown, in table order]; null: every record.
  const cases = [
    ["NaHCO3", ["Baking soda"]],
    ["nahco3", ["Baking soda"]],
    ["  NaHCO3  ", ["Baking soda"]],
    ["na hco3", ["Baking soda"]],
    ["CaCO3", ["Limestone / chalk / marble", "Dolomite"]],
    ["Ca(OH)2", ["Slaked lime", "Lime water"]],
    ["ca(oh)2", ["Slaked lime", "Lime water"]],
    ["CuSO4·5H2O", ["Blue vitriol"]],
    ["Na₂CO₃", []],
    ["gypsum", ["Gypsum", "Superphosphate of lime"]],
    // Surrounding spaces go before the text tests, not only from the key.
    ["  Gypsum ", ["Gypsum", "Superphosphate of lime"]],
    ["vitriol", ["Blue vitriol", "Green vitriol", "White vitriol", "Oil of vitriol"]],
    // All of them Minerals, so the table shows them in catalogue order.
    ["ore", ORES],
    ["Search: baking soda, gypsum, CaCO3, ore…", []],
    ["   ", null],
    ["+", null],
    ["(", null],
    [".", null],
    ["", null],
  ];
  const all = (await shown(page)).names;
  await t.test("each query shows exactly its records, or the no-match row", async () => {
    for (const [q, names] of cases) {
      await page.fill("#f_q", q);
      const s = await shown(page);
      const want = names ?? all;
      assert.deepEqual(s.names, want, JSON.stringify(q));
      assert.equal(s.count, countText(want.length, N), JSON.stringify(q));
      if (names === null) assert.deepEqual(s.groups, GROUPS, JSON.stringify(q));
      if (want.length === 0) {
        const rows = await page.evaluate(() =>
          [...document.querySelectorAll("#tbl tr")]
            .slice(1)
            .map((tr) => [...tr.cells].map((td) => [td.className, td.colSpan, td.textContent])),
        );
        assert.deepEqual(rows, [[["muted", 4, NO_MATCH]]], JSON.stringify(q));
      }
    }
  });

  // Neither the common nor the systematic name of any hit holds the word.
  await t.test('"ore" finds the ores through their use texts alone', async () => {
    await page.fill("#f_q", "ore");
    const via = await page.evaluate(() =>
      [...document.querySelectorAll("#tbl tr[data-id]")].map((tr) => {
        const r = window.TVQ._t.CN[+tr.dataset.id];
        return [
          r.c.toLowerCase().includes("ore") || r.i.toLowerCase().includes("ore"),
          r.u.toLowerCase().includes("ore"),
        ];
      }),
    );
    assert.deepEqual(
      via,
      ORES.map(() => [false, true]),
    );
  });

  // The texts write formulas with subscript digits.
  await t.test(
    '"h2o" finds exactly the records whose formula holds H2O, all through the formula key',
    async () => {
      await page.fill("#f_q", "h2o");
      const h2o = await page.evaluate(() => {
        const CN = window.TVQ._t.CN;
        const shownIds = [...document.querySelectorAll("#tbl tr[data-id]")].map((tr) => +tr.dataset.id);
        return {
          shown: shownIds.sort((x, y) => x - y),
          want: CN.filter((r) => r.f.includes("H2O")).map((r) => r.id),
          wantNames: CN.filter((r) => r.f.includes("H2O")).map((r) => r.c),
          byText: shownIds.filter((id) =>
            [CN[id].c, CN[id].i, CN[id].u].some((t) => t.toLowerCase().includes("h2o")),
          ),
        };
      });
      // The records the catalogue check expects for "h2o".
      const expected = SEARCHES.find(([q]) => q === "h2o")[1];
      assert.deepEqual(h2o.wantNames.sort(), [...expected].sort());
      assert.deepEqual(h2o.shown, h2o.want);
      assert.deepEqual(h2o.byText, []);
      assert.equal((await shown(page)).count, countText(expected.length, N));
    },
  );

  await t.test("typing narrows the table at every input event, key by key", async () => {
    await page.fill("#f_q", "");
    await page.focus("#f_q");
    const seen = [];
    for (const ch of "nahco3") {
      await page.keyboard.type(ch);
      seen.push((await shown(page)).count);
    }
    assert.equal(seen.at(-1), countText(1, N));
    assert.notEqual(seen[0], seen.at(-1));
    await page.keyboard.press("Backspace");
    assert.equal(await page.inputValue("#f_q"), "nahco");
    assert.equal((await shown(page)).count, seen.at(-2));
  });
  assert.deepEqual(page.errors, []);
});

test("filters combine with the query; the count counts data rows only", async (t) => {
  const page = await b.open(t);
  const facts = await pageFacts(page);
  // [filters, number shown, the names when short]
  const cases = [
    [{ g: "Building", core: true }, 4, ["Quicklime (lime)", "Slaked lime", "Lime water", "Plaster of Paris"]],
    [{ g: "Organic", core: true }, 3, ["Chloroform", "Formalin (formaldehyde solution)", "Acetone"]],
    [{ core: true }, facts.mustKnow.length],
    [{ g: "Gases" }, facts.groups.Gases],
    [{ q: "lime", g: "Building", core: true }, 3, ["Quicklime (lime)", "Slaked lime", "Lime water"]],
    [{ q: "soda", core: true }, 4, ["Baking soda", "Washing soda", "Caustic soda (lye)", "Soda ash"]],
    [{ q: "+", g: "Building", core: true }, 4],
    [{ q: "acid", g: "Organic", core: true }, 0, []],
    [
      { q: "soda", core: true, sort: "name" },
      4,
      ["Baking soda", "Caustic soda (lye)", "Soda ash", "Washing soda"],
    ],
    [{}, facts.records],
  ];
  for (const [f, n, names] of cases) {
    const label = JSON.stringify(f);
    await setFilters(page, f);
    const s = await shown(page);
    assert.equal(s.count, countText(n, facts.records), label);
    assert.equal(s.ids.length, n, label);
    if (names) assert.deepEqual(s.names, names, label);
    const ok = await page.evaluate(
      ([ids, g, core]) => {
        const CN = window.TVQ._t.CN;
        return ids.every((id) => (g === "all" || CN[id].g === g) && (!core || CN[id].core));
      },
      [s.ids, f.g ?? "all", f.core ?? false],
    );
    assert.ok(ok, `${label}: every row passes the group and must-know filters`);
    // One header row per group that has a shown record, none in A–Z order.
    const groupsShown = await page.evaluate(
      (ids) => [...new Set(ids.map((id) => window.TVQ._t.CN[id].g))],
      s.ids,
    );
    assert.deepEqual(s.groups, f.sort === "name" ? [] : groupsShown, label);
  }
});

test("A–Z sort: no group rows, locale-aware order; group sort comes back", async (t) => {
  const page = await b.open(t);
  const N = (await pageFacts(page)).records;
  const before = await shown(page);
  await page.selectOption("#f_sort", "name");
  const az = await shown(page);
  assert.equal(az.count, countText(N, N));
  assert.deepEqual(az.groups, []);
  assert.equal(az.kinds.filter((k) => k === "data").length, N);
  assert.equal(az.names[0], "Acetic acid (in vinegar)");
  assert.equal(az.names.at(-1), "Zinc blende (sphalerite)");
  // Upper-case names stand among the others by their letters, not before them.
  for (const [prev, name, next] of [
    ["Citric acid", "CNG / natural gas", "Copper pyrites (chalcopyrite)"],
    ["Lithopone", "LPG", "Lunar caustic"],
    ["Mohr's salt", "MSG", "Muriatic acid"],
    ["Tartaric acid", "TNT", "Toluene"],
  ]) {
    const k = az.names.indexOf(name);
    assert.deepEqual(az.names.slice(k - 1, k + 2), [prev, name, next]);
  }
  // A query keeps the order and still shows no group rows.
  await page.fill("#f_q", "vitriol");
  const v = await shown(page);
  assert.deepEqual(v.names, ["Blue vitriol", "Green vitriol", "Oil of vitriol", "White vitriol"]);
  assert.deepEqual(v.groups, []);
  await page.fill("#f_q", "");
  await page.selectOption("#f_sort", "group");
  assert.deepEqual(await shown(page), before);
});

test("C6H5OH in group sort: two group rows, each above its one record", async (t) => {
  const page = await b.open(t);
  const N = (await pageFacts(page)).records;
  await page.fill("#f_q", "C6H5OH");
  const s = await shown(page);
  assert.deepEqual(s.groups, ["Acids & bases", "Organic"]);
  assert.deepEqual(s.names, ["Carbolic acid", "Phenol (carbolic acid)"]);
  assert.deepEqual(s.kinds, ["other", "grp", "data", "grp", "data"]);
  assert.equal(s.count, countText(2, N));
});

test("row cells: must-know mark, name, formula markup, systematic name, use", async (t) => {
  const page = await b.open(t);
  const bad = await page.evaluate(() => {
    const { CN, fHTML } = window.TVQ._t;
    const out = [];
    for (const tr of document.querySelectorAll("#tbl tr[data-id]")) {
      const r = CN[+tr.dataset.id];
      const [c0, c1, c2, c3] = tr.cells;
      const first = r.core ? `<span class="mk" title="Must know">● </span><b>${r.c}</b>` : `<b>${r.c}</b>`;
      const got = [
        tr.cells.length,
        c0.innerHTML,
        c1.className,
        c1.innerHTML,
        c2.textContent,
        c3.className,
        c3.textContent,
      ];
      const want = [4, first, "f", fHTML(r.f), r.i, "hide-s muted", r.u];
      if (JSON.stringify(got) !== JSON.stringify(want)) out.push({ got, want });
    }
    return out;
  });
  assert.deepEqual(bad, []);
  // A few formula cells as written out, so a broken formula function cannot
  // hide behind the comparison above.
  const cell = (name) =>
    page.evaluate(
      (n) =>
        [...document.querySelectorAll("#tbl tr[data-id]")].find(
          (tr) => tr.querySelector("b").textContent === n,
        ).cells[1].innerHTML,
      name,
    );
  assert.equal(await cell("Washing soda"), "Na<sub>2</sub>CO<sub>3</sub>·10H<sub>2</sub>O");
  assert.equal(await cell("Aqua regia"), "HNO<sub>3</sub> + 3HCl");
  assert.equal(await cell("Plaster of Paris"), "CaSO<sub>4</sub>·0.5H<sub>2</sub>O");
  assert.equal(await cell("Table salt"), "NaCl");
});

test("only data rows open the dialog; the row opens its own record", async (t) => {
  const page = await b.open(t);
  const hidden = () => page.evaluate(() => document.getElementById("dlg").hidden);
  await page.click("#tbl th >> nth=1");
  assert.equal(await hidden(), true, "header row");
  await page.click("#tbl tr.grp >> nth=2");
  assert.equal(await hidden(), true, "group row");
  await page.fill("#f_q", "zzz");
  await page.click("#tbl td.muted");
  assert.equal(await hidden(), true, "no-match row");
  // In A–Z order the rows no longer follow the catalogue: each still opens
  // its own record.
  await page.fill("#f_q", "");
  await page.selectOption("#f_sort", "name");
  for (const name of ["Acetic acid (in vinegar)", "CNG / natural gas", "Zinc blende (sphalerite)"]) {
    await page.click(`#tbl tr[data-id]:has(b:text-is("${name}")) td:nth-child(3)`);
    assert.equal(await hidden(), false, name);
    assert.equal(await page.textContent("#dlgBody h2"), name);
    await page.click("#dlgClose");
  }
});

test(`the use column hides at ${BREAKPOINTS.hideColumn}px and less`, async (t) => {
  const page = await b.open(t);
  const N = (await pageFacts(page)).records;
  const columns = () =>
    page.evaluate(() => {
      const vis = (e) => getComputedStyle(e).display !== "none";
      const hs = [...document.querySelectorAll("#tbl .hide-s")];
      const rest = [...document.querySelectorAll("#tbl th, #tbl td")].filter(
        (e) => !e.classList.contains("hide-s"),
      );
      return { fourth: [...new Set(hs.map(vis))], others: [...new Set(rest.map(vis))], n: hs.length };
    });
  const at = BREAKPOINTS.hideColumn;
  for (const [width, fourth] of [
    [1400, true],
    [at + 1, true],
    [at, false],
    [at - 50, false],
    [1400, true],
  ]) {
    await page.setViewportSize({ width, height: 800 });
    // One cell in the header row and one in each record's row.
    assert.deepEqual(await columns(), { fourth: [fourth], others: [true], n: N + 1 }, `${width}px`);
  }
});

test("look: group rows, formula cells, header cells, must-know mark", async (t) => {
  const page = await b.open(t);
  const got = await page.evaluate(() => {
    const cs = (sel) => getComputedStyle(document.querySelector(sel));
    const grp = cs("#tbl tr.grp td");
    const f = [...document.querySelectorAll("#tbl td.f")].map((td) => getComputedStyle(td));
    return {
      grp: [grp.backgroundColor, grp.color, grp.fontWeight, grp.fontSize],
      formula: [...new Set(f.map((s) => `${s.whiteSpace} ${s.fontWeight}`))],
      th: [
        ...new Set([...document.querySelectorAll("#tbl th")].map((th) => getComputedStyle(th).fontWeight)),
      ],
      mark: cs("#tbl span.mk").color,
      rowCursor: cs("#tbl tr[data-id]").cursor,
    };
  });
  assert.deepEqual(got, {
    grp: ["rgb(238, 244, 255)", "rgb(31, 79, 209)", "700", "13px"],
    formula: ["nowrap 600"],
    th: ["600"],
    mark: "rgb(30, 122, 67)",
    rowCursor: "pointer",
  });
});
