// Progress over days, in a file the learner keeps: the page stores nothing.
// Pure, for node too: the box schedule, local dates, the file. progressLog()
// owns the page's progress and the set "due" (sets.js); it uses the document
// only when called. Uses records.js and dom.js.
// The file (JSON): { format, version, date, boxDays, compounds: { common
// name: { asked, right, last, box, missed } } }: times asked and right, the
// day last practised, the box, whether the last answer was wrong. Days are
// local dates, "YYYY-MM-DD".
const PROGRESS_FORMAT = "trivalis-progress";
const PROGRESS_VERSION = 1;
const PROGRESS_MAX = 256 * 1024;
// A compound in box n is due BOX_DAYS[n - 1] days after it was last
// practised, at once after a wrong answer. New compounds start in box 1;
// a day's first right answer moves one up a box, a wrong one back to 1.
const BOX_DAYS = [1, 2, 4, 8, 16];

const dd = (n) => String(n).padStart(2, "0");
const dayOf = (d) => `${String(d.getFullYear()).padStart(4, "0")}-${dd(d.getMonth() + 1)}-${dd(d.getDate())}`;
// Days since 1970-01-01 on the calendar: no clock change moves it.
const dayNum = (s) => Date.UTC(s.slice(0, 4), s.slice(5, 7) - 1, s.slice(8, 10)) / 864e5;
const isDay = (s) =>
  typeof s === "string" &&
  /^\d{4}-\d\d-\d\d$/.test(s) &&
  new Date(dayNum(s) * 864e5).toISOString().startsWith(s);

// An entry (undefined: not practised yet) after one more answer on a day.
const practise = (e = { asked: 0, right: 0, last: "", box: 1 }, right, day) => ({
  asked: e.asked + 1,
  right: e.right + right,
  last: day,
  box: !right ? 1 : e.last === day ? e.box : Math.min(e.box + 1, 5),
  missed: !right,
});
const isDue = (e, today) => e.missed || dayNum(today) - dayNum(e.last) >= BOX_DAYS[e.box - 1];

const NOT_LOADED = "Not loaded: ";
const NOT_PROGRESS = "this is not a Trivalis progress file.";
const isObj = (v) => v !== null && typeof v === "object" && !Array.isArray(v);
const isInt = (n, lo, hi) => Number.isSafeInteger(n) && n >= lo && n <= hi;
const isEntry = (e) =>
  isObj(e) &&
  isInt(e.asked, 1, 2 ** 53) &&
  isInt(e.right, 0, e.asked) &&
  isDay(e.last) &&
  isInt(e.box, 1, 5) &&
  typeof e.missed === "boolean";

// A file's text → { date, entries: Map id → entry, skipped: how many names
// the catalogue lacks }, or { error: the line to show }.
const readProgress = (text) => {
  let d;
  try {
    d = JSON.parse(text);
  } catch {}
  const v = isObj(d) && d.format === PROGRESS_FORMAT && isInt(d.version, 1, 2 ** 53) && d.version;
  const list = isObj(d?.compounds) && isDay(d.date) && Object.entries(d.compounds);
  const error = !v
    ? NOT_PROGRESS
    : v > PROGRESS_VERSION
      ? "this progress file comes from a newer version of the page."
      : !list || !list.every(([, e]) => isEntry(e))
        ? "the progress file has malformed entries."
        : "";
  if (error) return { error: NOT_LOADED + error };
  const entries = new Map();
  for (const [name, { asked, right, last, box, missed }] of list)
    if (idByName.has(name)) entries.set(idByName.get(name), { asked, right, last, box, missed });
  return { date: d.date, entries, skipped: list.length - entries.size };
};

// The file's text: the entries (Map id → entry) in catalogue order.
const writeProgress = (entries, date) => {
  const ids = [...entries.keys()].sort((a, b) => a - b);
  const compounds = Object.fromEntries(ids.map((id) => [CN[id].c, entries.get(id)]));
  return JSON.stringify(
    { format: PROGRESS_FORMAT, version: PROGRESS_VERSION, date, boxDays: BOX_DAYS, compounds },
    null,
    1,
  );
};

// The page's progress: entries from files (base), and this visit's answers
// since the last save (log) on top. Once a file is loaded, the compounds due
// today form the set "due". #pgMsg says how a load went, until a click.
function progressLog(sets) {
  let base = new Map();
  let log = [];
  let loaded = false;
  const msg = $("#pgMsg");
  const input = $("#pgFile");
  const today = () => dayOf(new Date());
  const state = () => {
    const s = new Map(base);
    for (const [id, right, day] of log) s.set(id, practise(s.get(id), right, day));
    return s;
  };
  const due = () => {
    const ids = new Set([...state()].filter(([, e]) => isDue(e, today())).map(([id]) => id));
    sets.gather("due", (n) => `Due for review (${n})`, ids);
    return ids.size;
  };
  const n = (k, what) => `${k} ${what}${k > 1 ? "s" : ""}`;

  // Takes an answer marked right or wrong for the compound of an id.
  const answer = (id, right) => {
    log.push([id, right, today()]);
    if (loaded) due();
  };
  // Offers the progress as a file, which then holds the log.
  const save = () => {
    base = state();
    log = [];
    const text = writeProgress(base, today());
    offerFile(`trivalis-progress-${today()}.json`, new Blob([text], { type: "application/json" }));
  };
  // A loaded entry replaces the page's unless that is newer. A refused file
  // changes nothing.
  const load = async (f) => {
    const got =
      f.size > PROGRESS_MAX
        ? { error: `${NOT_LOADED}the file is over 256 KB, too large for a progress file.` }
        : readProgress(await f.text().catch(() => ""));
    if (got.error) return (msg.textContent = got.error);
    for (const [id, e] of got.entries) {
      const b = base.get(id);
      if (!b || b.last < e.last || (b.last === e.last && b.asked <= e.asked)) base.set(id, e);
    }
    loaded = true;
    const k = due();
    msg.textContent =
      "Progress loaded: " +
      (k
        ? `${n(k, "compound")} due for review today, in the set “Due for review”.`
        : "nothing is due for review today.") +
      (got.skipped ? ` Skipped ${n(got.skipped, "name")} this page does not know.` : "");
  };
  input.addEventListener("change", () => {
    const f = input.files[0];
    input.value = "";
    if (f) load(f);
  });
  document.addEventListener("click", () => (msg.textContent = ""));

  return { answer, save, choose: () => input.click() };
}
