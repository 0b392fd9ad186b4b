// The details dialog's hazard block: each record's GHS pictograms as its
// catalogue entry gives them, each with its short name and an accessible
// name, the signal word in bold, and the diamond's white ground in both
// colour schemes.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./harness.mjs";

const b = useBrowser();

// The pictograms' short names, as every safety label uses them.
const SHORT_NAMES = {
  GHS01: "Explosive",
  GHS02: "Flammable",
  GHS03: "Oxidiser",
  GHS04: "Gas under pressure",
  GHS05: "Corrosive",
  GHS06: "Toxic",
  GHS07: "Harmful or irritant",
  GHS08: "Health hazard",
  GHS09: "Hazardous to the environment",
};

// Opens every record's dialog in the page and reads its hazard block.
const readAll = (page) =>
  page.evaluate(() =>
    TVQ._t.CN.map((r) => {
      document.querySelector(`#tbl tr[data-id="${r.id}"]`).click();
      const body = document.getElementById("dlgBody");
      const haz = body.querySelector(".haz");
      const kids = [...body.children];
      const use = kids.findIndex((e) => e.textContent.startsWith("Where you meet it:"));
      const out = {
        c: r.c,
        entry: GHS[r.c],
        right: kids.indexOf(haz) === use + 1 && (!kids[use + 2] || kids[use + 2].matches(".note2")),
        text: haz.textContent,
        muted: haz.matches("p.muted"),
        bold: [...haz.querySelectorAll("b")].map((e) => e.textContent),
        pictos: [...haz.querySelectorAll("[data-ghs]")].map((e) => ({
          code: e.dataset.ghs,
          role: e.getAttribute("role"),
          label: e.getAttribute("aria-label"),
          caption: e.querySelector("span").textContent,
          size: e.querySelector("svg").getBoundingClientRect().width,
        })),
      };
      document.getElementById("dlgClose").click();
      return out;
    }),
  );

for (const colorScheme of ["light", "dark"])
  test(`every record shows its pictograms, their names and its signal word where the dialog names hazards, ${colorScheme} scheme`, async (t) => {
    const page = await b.open(t, { colorScheme });
    const all = await readAll(page);
    assert.equal(all.length, await page.evaluate(() => TVQ._t.CN.length));
    for (const r of all) {
      const [codes, signal] = r.entry;
      assert.ok(r.right, `${r.c}: the block follows the use text and precedes any note`);
      if (!codes) {
        assert.deepEqual([r.muted, r.text, r.pictos], [true, "Carries no GHS hazard pictogram.", []], r.c);
        continue;
      }
      assert.deepEqual(
        r.pictos.map((p) => [p.code, p.role, p.label, p.caption]),
        codes.split(" ").map((code) => [code, "img", SHORT_NAMES[code], SHORT_NAMES[code]]),
        r.c,
      );
      assert.deepEqual(r.bold, signal ? [signal] : [], r.c);
      for (const p of r.pictos) assert.ok(p.size >= 40, `${r.c}: ${p.code} is ${p.size}px wide`);
    }
    // Each pictogram is drawn for some record.
    assert.deepEqual(
      [...new Set(all.flatMap((r) => r.pictos.map((p) => p.code)))].sort(),
      Object.keys(SHORT_NAMES),
    );
    assert.deepEqual(page.errors, []);
  });

for (const colorScheme of ["light", "dark"])
  test(`the diamond keeps its red border on a white ground, ${colorScheme} scheme`, async (t) => {
    const page = await b.open(t, { colorScheme });
    await page.click('#tbl tr[data-id]:has(b:text-is("Bleaching powder"))');
    const looks = await page.evaluate(() =>
      [...document.querySelectorAll("#dlgBody [data-ghs] svg > path:first-child")].map((d) => {
        const cs = getComputedStyle(d);
        return [cs.fill, cs.stroke];
      }),
    );
    assert.ok(looks.length >= 3);
    for (const look of looks) assert.deepEqual(look, ["rgb(255, 255, 255)", "rgb(230, 0, 0)"]);
  });
