// The rules of the catalogue's hazard table GHS: every record classified,
// the pictograms and signal word following from the hazard statements its
// source lists (with the precedence rules of the classification), and a use
// text that names every serious hazard its pictograms show.

// What each hazard statement puts on the label: its pictogram (or none) and
// its signal word; "either" where the statement alone does not fix the
// category that decides it. GHS07's statements carry why they call for it:
// "irritant" (skin or eye irritation), "sensitiser" (skin allergy) or
// "harmful" (everything else), since the precedence rules treat them apart.
const D = "Danger";
const W = "Warning";
const STATEMENTS = {
  H200: ["GHS01", D],
  H201: ["GHS01", D],
  H202: ["GHS01", D],
  H203: ["GHS01", D],
  H204: ["GHS01", W],
  H205: ["GHS01", D],
  H240: ["GHS01", D],
  H241: ["GHS01", D],
  H220: ["GHS02", D],
  H221: ["", W],
  H222: ["GHS02", D],
  H223: ["GHS02", W],
  H224: ["GHS02", D],
  H225: ["GHS02", D],
  H226: ["GHS02", W],
  H228: ["GHS02", "either"],
  H230: ["", ""],
  H231: ["", ""],
  H232: ["GHS02", D],
  H242: ["GHS02", "either"],
  H250: ["GHS02", D],
  H251: ["GHS02", D],
  H252: ["GHS02", W],
  H260: ["GHS02", D],
  H261: ["GHS02", "either"],
  H270: ["GHS03", D],
  H271: ["GHS03", D],
  H272: ["GHS03", "either"],
  H280: ["GHS04", W],
  H281: ["GHS04", W],
  H290: ["GHS05", W],
  H314: ["GHS05", D],
  H318: ["GHS05", D],
  H300: ["GHS06", D],
  H301: ["GHS06", D],
  H310: ["GHS06", D],
  H311: ["GHS06", D],
  H330: ["GHS06", D],
  H331: ["GHS06", D],
  H302: ["GHS07", W, "harmful"],
  H312: ["GHS07", W, "harmful"],
  H332: ["GHS07", W, "harmful"],
  H335: ["GHS07", W, "harmful"],
  H336: ["GHS07", W, "harmful"],
  H420: ["GHS07", W, "harmful"],
  H315: ["GHS07", W, "irritant"],
  H319: ["GHS07", W, "irritant"],
  H317: ["GHS07", W, "sensitiser"],
  H304: ["GHS08", D],
  H334: ["GHS08", D],
  H340: ["GHS08", D],
  H350: ["GHS08", D],
  H360: ["GHS08", D],
  H370: ["GHS08", D],
  H372: ["GHS08", D],
  H341: ["GHS08", W],
  H351: ["GHS08", W],
  H361: ["GHS08", W],
  H371: ["GHS08", W],
  H373: ["GHS08", W],
  H362: ["", ""],
  H400: ["GHS09", W],
  H410: ["GHS09", W],
  H411: ["GHS09", ""],
  H412: ["", ""],
  H413: ["", ""],
};

// For each pictogram of the serious classes, what a use text must then say.
export const WARNING_WORDS = {
  GHS01: /explo(?:de|des|sive|sion)/i,
  GHS02: /flammable/i,
  GHS03: /oxidiser/i,
  GHS05: /corrosive|burns|damage the eyes|eye damage/i,
  GHS06: /toxic|poison|fatal/i,
  GHS08: /cancer|leukaemia|genetic|fertility|unborn|organ|lung|liver|kidney|nervous|blood|asthma|blind/i,
};

const CODES = /^(?:GHS0[1-9](?: GHS0[1-9])*)?$/;
const SOURCE = /^(?:CLP \d{3}-\d{3}-\d{2}-[\dX]\b|SDS\b)/;

// The label that a list of hazard statements gives: its pictograms, in
// order, and the signal words it may carry.
export function label(statements) {
  const pictos = new Set();
  const why07 = new Set();
  const signals = new Set();
  for (const h of statements) {
    const [picto, signal, why] = STATEMENTS[h.slice(0, 4)];
    if (picto === "GHS07") why07.add(why);
    else if (picto) pictos.add(picto);
    signals.add(signal);
  }
  // GHS07 is left out beside GHS06; beside GHS05 it is not shown for
  // irritation; beside a breathing allergy (H334) not for irritation or a
  // skin allergy.
  if (pictos.has("GHS05")) why07.delete("irritant");
  if (statements.some((h) => h.startsWith("H334"))) {
    why07.delete("irritant");
    why07.delete("sensitiser");
  }
  if (why07.size && !pictos.has("GHS06")) pictos.add("GHS07");
  const words = signals.has(D) ? [D] : signals.has("either") ? [D, W] : signals.has(W) ? [W] : [""];
  return { pictos: [...pictos].sort().join(" "), words };
}

// Every way the hazard table breaks its rules, one message per fault, each
// naming the record by tag(k).
export function checkHazards(CN, GHS, tag) {
  const problems = [];
  const names = new Set(CN.map((r) => r.c));
  for (const name of Object.keys(GHS ?? {}))
    if (!names.has(name)) problems.push(`GHS: "${name}" is no record's common name`);
  CN.forEach((r, k) => {
    const bad = (msg) => problems.push(`${tag(k)}: ${msg}`);
    const entry = GHS?.[r.c];
    if (!Array.isArray(entry) || entry.length !== 3 || !entry.every((x) => typeof x === "string"))
      return bad("has no hazard entry [pictograms, signal word, source]");
    const [codes, signal, source] = entry;
    if (!CODES.test(codes) || codes !== [...new Set(codes.split(" "))].sort().join(" "))
      bad(`pictograms "${codes}" are not distinct codes GHS01 to GHS09 in order`);
    if (!["Danger", "Warning", ""].includes(signal))
      bad(`signal word "${signal}" is not Danger, Warning or none`);
    if (!SOURCE.test(source)) bad(`source "${source}" is neither "CLP <index number>" nor "SDS"`);
    const statements = source.match(/\bH\d{3}\w*/g) ?? [];
    const unknown = statements.filter((h) => !STATEMENTS[h.slice(0, 4)]);
    if (unknown.length) return bad(`source names unknown hazard statements ${unknown.join(", ")}`);
    const want = label(statements);
    if (codes !== want.pictos) bad(`pictograms "${codes}", but its hazard statements give "${want.pictos}"`);
    if (!want.words.includes(signal))
      bad(`signal word "${signal}", but its hazard statements give "${want.words.join('" or "')}"`);
    for (const code of codes.split(" "))
      if (WARNING_WORDS[code] && !WARNING_WORDS[code].test(r.u))
        bad(`carries ${code}, but its use text does not say so (${WARNING_WORDS[code]})`);
  });
  return problems;
}
