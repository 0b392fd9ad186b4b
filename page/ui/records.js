// The catalogue's records as the views look them up: each record numbered
// by its place (its id), and the values that the views need again and again,
// made once. Uses the catalogue script (CN, GROUPS, KEPT_APART) and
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

const idByName = new Map(CN.map((r) => [r.c, r.id]));
// The records that stand for the same substance as each other, by common
// name, every link both ways (either record's answer is right for the other).
const SAME_SUBSTANCE = {};
for (const [a, b, kind] of KEPT_APART)
  if (kind === "same") {
    (SAME_SUBSTANCE[a] ??= []).push(b);
    (SAME_SUBSTANCE[b] ??= []).push(a);
  }
// For each record, the formula keys of the records that are the same
// substance, and of all the records the quiz keeps apart from it.
const SAME_KEYS = CN.map((r) => (SAME_SUBSTANCE[r.c] ?? []).map((c) => KEY[idByName.get(c)]));
const APART_KEYS = CN.map(() => []);
for (const [a, b] of KEPT_APART) {
  const [x, y] = [idByName.get(a), idByName.get(b)];
  APART_KEYS[x].push(KEY[y]);
  APART_KEYS[y].push(KEY[x]);
}

// Common names inside a sentence: the first letter in lower case, except
// where the first word is a proper name or an abbreviation ("Epsom salt",
// "Mohr's salt", "MSG"), which keep their capitals.
const PROPER = /^(?:\S+'s|\S*[A-Z]\S*[A-Z]\S*|Epsom|Chile|Chinese|Prussian|Freon-12)(?=[ /]|$)/;
const inSentence = (c) => (PROPER.test(c) ? c : c[0].toLowerCase() + c.slice(1));

// The groups as the entries of a selector, in the catalogue's order.
const groupOptions = () => GROUPS.map((g) => `<option value="${g}">${g}</option>`).join("");
