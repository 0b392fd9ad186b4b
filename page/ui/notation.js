// Formula notation: formula text to markup, and the plain key that the
// search and the quiz compare formulas by. Pure functions; uses nothing.
//
// Formula text uses plain digits, "." for the hydrate dot and " + " between
// the components of a mixture.

// Splits one component at its hydrate dots. A "." right after a part's
// leading digits is a decimal point ("0.5H2O") and stays in the part.
const splitDots = (comp) => {
  const parts = [];
  let buf = "";
  for (const ch of comp) {
    if (ch !== ".") buf += ch;
    else if (buf !== "" && /^[0-9]+$/.test(buf)) buf += ch;
    else {
      parts.push(buf);
      buf = "";
    }
  }
  parts.push(buf);
  return parts;
};

// A part: an optional coefficient (a number, or a lower-case x) kept on
// the baseline, then the body whose digit runs are counts (subscripts).
const part = (p) => {
  const m = /^(?:[0-9]*\.?[0-9]+|x)/.exec(p);
  const coef = m ? m[0] : "";
  return coef + p.slice(coef.length).replace(/[0-9]+/g, "<sub>$&</sub>");
};

const fHTML = (f) =>
  f
    .split(" + ")
    .map((comp) => splitDots(comp).map(part).join("\u00b7"))
    .join(" + ");

// The plain key: white space and the notation's punctuation removed, then
// lower-cased (toLowerCase is the locale-independent default mapping).
const DROP = /[\t\n\v\f\r \u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000\ufeff\u00b7.+()[\]]/g;
const plain = (s) => String(s).replace(DROP, "").toLowerCase();
