// Formula markup and plain keys, computed by the page itself.
import assert from "node:assert/strict";
import { test } from "node:test";
import { useBrowser } from "./harness.mjs";

const b = useBrowser();

// [formula text, formula markup (_{n} = <sub>n</sub>), plain key]
const FORMULAS = [
  ["NaHCO3", "NaHCO_{3}", "nahco3"],
  ["Na2CO3.10H2O", "Na_{2}CO_{3}·10H_{2}O", "na2co310h2o"],
  ["CaSO4.0.5H2O", "CaSO_{4}·0.5H_{2}O", "caso405h2o"],
  ["Fe2O3.xH2O", "Fe_{2}O_{3}·xH_{2}O", "fe2o3xh2o"],
  ["2PbCO3.Pb(OH)2", "2PbCO_{3}·Pb(OH)_{2}", "2pbco3pboh2"],
  ["KCl.MgCl2.6H2O", "KCl·MgCl_{2}·6H_{2}O", "kclmgcl26h2o"],
  ["(NH4)2Fe(SO4)2.6H2O", "(NH_{4})_{2}Fe(SO_{4})_{2}·6H_{2}O", "nh42feso426h2o"],
  ["Fe4[Fe(CN)6]3", "Fe_{4}[Fe(CN)_{6}]_{3}", "fe4fecn63"],
  ["Ca(H2PO4)2.H2O", "Ca(H_{2}PO_{4})_{2}·H_{2}O", "cah2po42h2o"],
  ["ZnS + BaSO4", "ZnS + BaSO_{4}", "znsbaso4"],
  ["HNO3 + 3HCl", "HNO_{3} + 3HCl", "hno33hcl"],
  ["C3H8 + C4H10", "C_{3}H_{8} + C_{4}H_{10}", "c3h8c4h10"],
  // Edge cases of the notation.
  ["H2O.", "H_{2}O·", "h2o"], // trailing dot: an empty last part
  ["2.", "2.", "2"], // a dot after leading digits is a decimal point
  ["2.H2O", "2.H_{2}O", "2h2o"], // ...even when no digit follows
  [".H2O", "·H_{2}O", "h2o"], // a leading dot: an empty first part
  ["XH2O", "XH_{2}O", "xh2o"], // upper-case X is body text
  ["xH2O", "xH_{2}O", "xh2o"],
  ["12.5H2O", "12.5H_{2}O", "125h2o"],
  [".5H2O", "·5H_{2}O", "5h2o"], // no leading digit: "." is a hydrate dot
  ["CO+H2", "CO+H_{2}", "coh2"], // "+" without spaces separates nothing
  ["Na₂CO₃", "Na₂CO₃", "na₂co₃"], // subscript digits are ordinary characters
  ["", "", ""],
];

// [query as typed, plain key]
const QUERIES = [
  ["ca(oh)2", "caoh2"],
  ["na hco3", "nahco3"],
  ["CuSO4·5H2O", "cuso45h2o"],
  ["+", ""],
  ["(", ""],
  [" \t\n\v\f\r\u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000\ufeff", ""],
  ["[Fe]+.", "fe"],
  ["\u200bX", "\u200bx"], // zero-width space is not white space here
  ["İSTANBUL", "i̇stanbul"], // default case mapping, whatever the locale
  ["ΣΑΣ", "σας"], // with the final-sigma rule
];

test("formula markup and plain keys", async (t) => {
  const page = await b.open(t);
  const got = await page.evaluate(
    ([formulas, queries]) => ({
      formulas: formulas.map(([f]) => [f, TVQ._t.fHTML(f), TVQ._t.plain(f)]),
      queries: queries.map(([q]) => [q, TVQ._t.plain(q)]),
    }),
    [FORMULAS, QUERIES],
  );
  const expected = FORMULAS.map(([f, m, k]) => [f, m.replace(/_\{(\d+)\}/g, "<sub>$1</sub>"), k]);
  assert.deepEqual(got.formulas, expected);
  assert.deepEqual(got.queries, QUERIES);
});

test("formula markup reads back from the document exactly as made", async (t) => {
  const page = await b.open(t);
  const mismatches = await page.evaluate(() => {
    const div = document.createElement("div");
    return TVQ._t.CN.filter((r) => {
      div.innerHTML = TVQ._t.fHTML(r.f);
      return div.innerHTML !== TVQ._t.fHTML(r.f) || div.textContent.includes("&");
    }).map((r) => r.c);
  });
  assert.deepEqual(mismatches, []);
});
