// The catalogue's records as the views look them up: each record numbered
// by its place (its id), and the values that the views need again and again,
// made once. Uses the catalogue script (CN, GROUPS, SAME_SUBSTANCE) and
// notation.js. After this module nothing changes a record.

CN.forEach((r, k) => {
  r.id = k;
});
// By id: the formula's plain key, its markup, and the lower-case common
// name, chemical name and use text that the search looks in.
const KEY = CN.map((r) => plain(r.f));
const FH = CN.map((r) => fHTML(r.f));
const LOW = CN.map((r) => [r.c.toLowerCase(), r.i.toLowerCase(), r.u.toLowerCase()]);
const isMix = (r) => r.f.includes(" + ");

// For each record, the formula keys of the records that are the same
// substance under another formula.
const idByName = new Map(CN.map((r) => [r.c, r.id]));
const SAME_KEYS = CN.map((r) =>
  (Object.hasOwn(SAME_SUBSTANCE, r.c) ? SAME_SUBSTANCE[r.c] : []).map((c) => KEY[idByName.get(c)]),
);

// The groups as the entries of a selector, in the catalogue's order.
const groupOptions = () => GROUPS.map((g) => `<option value="${g}">${g}</option>`).join("");
