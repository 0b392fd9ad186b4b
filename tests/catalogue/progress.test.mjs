// The progress file's pure parts, loaded from the page's own code: the box
// schedule over calendar days (month and year ends, leap days), the local
// date in several time zones, and reading files, good and bad.
import assert from "node:assert/strict";
import { test } from "node:test";
import { loadPageCode } from "../shared/page-code.mjs";

const P = loadPageCode();
const own = (v) => JSON.parse(JSON.stringify(v));
const id = (name) => P.CN.findIndex((r) => r.c === name);

test("the schedule: boxes move up once a day, a miss starts over, due after 1, 2, 4, 8, 16 days", () => {
  assert.deepEqual(own(P.BOX_DAYS), [1, 2, 4, 8, 16]);
  // Answers in order: [day, right], then the entry and the first due day.
  const runs = [
    [[["2025-01-30", true]], { asked: 1, right: 1, box: 2, missed: false }, "2025-02-01"],
    [
      [
        ["2025-01-30", true],
        ["2025-01-30", true],
      ],
      { asked: 2, right: 2, box: 2, missed: false },
      "2025-02-01",
    ],
    [
      [
        ["2025-01-30", true],
        ["2025-01-30", false],
      ],
      { asked: 2, right: 1, box: 1, missed: true },
      "2025-01-30",
    ],
    [
      [
        ["2025-01-30", false],
        ["2025-01-30", true],
      ],
      { asked: 2, right: 1, box: 1, missed: false },
      "2025-01-31",
    ],
    [
      ["2025-12-01", "2025-12-03", "2025-12-07", "2025-12-15", "2025-12-31", "2026-01-16"].map((d) => [
        d,
        true,
      ]),
      { asked: 6, right: 6, box: 5, missed: false },
      "2026-02-01",
    ],
    [[["2024-02-28", false]], { asked: 1, right: 0, box: 1, missed: true }, "2024-02-28"],
    [
      [
        ["2024-02-27", true],
        ["2024-02-28", true],
      ],
      { asked: 2, right: 2, box: 3, missed: false },
      "2024-03-03",
    ],
    [
      [
        ["2023-02-27", true],
        ["2023-02-28", true],
      ],
      { asked: 2, right: 2, box: 3, missed: false },
      "2023-03-04",
    ],
  ];
  // The next days after a date, as a calendar has them.
  const next = (d) => {
    const t = new Date(`${d}T12:00:00Z`);
    t.setUTCDate(t.getUTCDate() + 1);
    return t.toISOString().slice(0, 10);
  };
  for (const [answers, want, dueOn] of runs) {
    let e;
    for (const [day, right] of answers) e = P.practise(e, right, day);
    const where = JSON.stringify(answers);
    assert.deepEqual(own(e), { ...want, last: answers.at(-1)[0] }, where);
    // Not due before dueOn, due from it on.
    let d = e.last;
    while (d !== dueOn) {
      assert.equal(P.isDue(e, d), false, `${where} on ${d}`);
      d = next(d);
    }
    assert.equal(P.isDue(e, dueOn), true, `${where} on ${dueOn}`);
    assert.equal(P.isDue(e, next(dueOn)), true, where);
  }
});

test("today is the learner's local date, across month ends and clock changes", () => {
  const saved = process.env.TZ;
  try {
    const cases = [
      ["2025-01-31T11:30:00Z", "Pacific/Auckland", "2025-02-01"],
      ["2025-01-31T11:30:00Z", "America/New_York", "2025-01-31"],
      ["2025-01-31T23:30:00Z", "UTC", "2025-01-31"],
      ["2025-03-01T04:59:00Z", "America/New_York", "2025-02-28"],
      ["2024-02-29T23:30:00Z", "Asia/Kolkata", "2024-03-01"],
      ["2025-12-31T10:00:00Z", "Pacific/Kiritimati", "2026-01-01"],
      ["2025-03-30T00:30:00Z", "Europe/London", "2025-03-30"],
      ["2025-10-26T23:30:00Z", "Europe/London", "2025-10-26"],
    ];
    for (const [at, tz, want] of cases) {
      process.env.TZ = tz;
      assert.equal(P.dayOf(new Date(at)), want, `${at} in ${tz}`);
    }
  } finally {
    if (saved === undefined) delete process.env.TZ;
    else process.env.TZ = saved;
  }
});

const entry = { asked: 3, right: 2, last: "2025-01-30", box: 2, missed: true };
const file = (over = {}, compounds = { "Soda ash": entry }) =>
  JSON.stringify({ format: "trivalis-progress", version: 1, date: "2025-01-31", compounds, ...over });

test("a progress file is read back as written; unknown names are skipped and counted", () => {
  const entries = new Map([
    [id("Soda ash"), entry],
    [id("Epsom salt"), { asked: 1, right: 1, last: "2025-01-31", box: 2, missed: false }],
  ]);
  const text = P.writeProgress(entries, "2025-01-31");
  const data = JSON.parse(text);
  assert.deepEqual(Object.keys(data), ["format", "version", "date", "boxDays", "compounds"]);
  assert.deepEqual(Object.keys(data.compounds), ["Soda ash", "Epsom salt"]);
  const got = P.readProgress(text);
  assert.deepEqual(own({ ...got, entries: [...got.entries] }), {
    date: "2025-01-31",
    entries: [...entries],
    skipped: 0,
  });

  // Names the page lacks (an object's own "__proto__" among them) are
  // skipped; fields beyond the known ones are left behind.
  const more = JSON.parse(text);
  more.compounds["Philosopher's stone"] = entry;
  more.compounds["soda ash"] = entry;
  Object.defineProperty(more.compounds, "__proto__", { value: entry, enumerable: true });
  more.compounds["Epsom salt"].note = "<img src=x onerror=alert(1)>";
  const read = P.readProgress(JSON.stringify(more));
  assert.equal(read.skipped, 3);
  assert.deepEqual(own([...read.entries]), [...entries]);
});

test("files that are not well-formed progress files are refused with their line", () => {
  const NOT = "Not loaded: this is not a Trivalis progress file.";
  const NEWER = "Not loaded: this progress file comes from a newer version of the page.";
  const BAD = "Not loaded: the progress file has malformed entries.";
  const bad = (over) => file({}, { "Soda ash": { ...entry, ...over } });
  const cases = [
    ["empty", "", NOT],
    ["not JSON", "{format: 'trivalis-progress'}", NOT],
    ["HTML", "<!DOCTYPE html><html></html>", NOT],
    ["a list", "[1, 2]", NOT],
    ["null", "null", NOT],
    ["another format", file({ format: "other" }), NOT],
    ["no version", file({ version: undefined }), NOT],
    ["version as text", file({ version: "1" }), NOT],
    ["version 0", file({ version: 0 }), NOT],
    ["version 1.5", file({ version: 1.5 }), NOT],
    ["newer version", file({ version: 2, compounds: "changed" }), NEWER],
    ["no date", file({ date: undefined }), BAD],
    ["impossible date", file({ date: "2025-02-30" }), BAD],
    ["compounds a list", file({ compounds: [entry] }), BAD],
    ["entry not an object", file({}, { "Soda ash": 3 }), BAD],
    ["asked 0", bad({ asked: 0, right: 0 }), BAD],
    ["right above asked", bad({ right: 4 }), BAD],
    ["negative right", bad({ right: -1 }), BAD],
    ["fractional count", bad({ asked: 2.5 }), BAD],
    ["huge count", bad({ asked: 2 ** 60 }), BAD],
    ["count as text", bad({ asked: "3" }), BAD],
    ["box 0", bad({ box: 0 }), BAD],
    ["box 6", bad({ box: 6 }), BAD],
    ["missed as text", bad({ missed: "yes" }), BAD],
    ["last missing", bad({ last: undefined }), BAD],
    ["last not a day", bad({ last: "yesterday" }), BAD],
    ["last with a time", bad({ last: "2025-01-30T10:00" }), BAD],
    ["malformed unknown name", file({}, { "Soda ash": entry, Unobtainium: { asked: -1 } }), BAD],
  ];
  for (const [what, text, line] of cases) assert.deepEqual(own(P.readProgress(text)), { error: line }, what);
});
